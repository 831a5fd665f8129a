/*
 * Makes a control interactable only while its own flag and the canvas groups' combined setting
 * both allow it.
 */
#include "engine/UI/Selectable.h"

#include "engine/UI/CanvasGroup.h"

namespace engine {

Selectable::~Selectable() = default;

void Selectable::SerializeFields(FieldVisitor& v) { v("interactable", interactable); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectiveInteractable(GetSceneObject()); }

}  // namespace engine
