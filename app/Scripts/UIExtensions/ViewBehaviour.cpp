#include "UIExtensions/ViewBehaviour.h"

#include "UIExtensions/UIManager.h"

void ViewBehaviour::PassValue(const ViewModel&) {}

void ViewBehaviour::Show() { gameObject()->SetActive(true); }

void ViewBehaviour::Hide() { gameObject()->SetActive(false); }

void ViewBehaviour::Close() { engine::Object::Destroy(gameObject()); }

void ViewBehaviour::Return() { UIManager::Return(); }

void ViewBehaviour::Layout(bool) {}
