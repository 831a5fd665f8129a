/*
 * Gives views their default behaviour: showing and hiding toggle the scene object, closing
 * destroys it, and Return goes through UIManager.
 */
#include "UIExtensions/ViewBehaviour.h"

#include "UIExtensions/UIManager.h"

void ViewBehaviour::PassValue(const ViewModel&) {}

void ViewBehaviour::Show() { GetSceneObject()->SetActive(true); }

void ViewBehaviour::Hide() { GetSceneObject()->SetActive(false); }

void ViewBehaviour::Close() { engine::Object::Destroy(GetSceneObject()); }

void ViewBehaviour::Return() { UIManager::Return(); }

void ViewBehaviour::Layout(bool) {}
