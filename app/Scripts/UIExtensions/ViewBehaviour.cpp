#include "UIExtensions/ViewBehaviour.h"

#include "UIExtensions/UIManager.h"

void ViewBehaviour::PassValue(const ViewModel&) {}

void ViewBehaviour::Show() { sceneObject()->SetActive(true); }

void ViewBehaviour::Hide() { sceneObject()->SetActive(false); }

void ViewBehaviour::Close() { engine::Object::Destroy(sceneObject()); }

void ViewBehaviour::Return() { UIManager::Return(); }

void ViewBehaviour::Layout(bool) {}
