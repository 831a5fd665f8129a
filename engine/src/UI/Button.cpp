/*
 * Passes pointer clicks on to onClick while the button is interactable.
 */
#include "engine/UI/Button.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button)

void Button::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
