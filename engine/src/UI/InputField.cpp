/*
 * Keeps the edited text in text_ and mirrors it to a text component and a placeholder through
 * Show. A click selects the object in the event system; while it stays selected and interactable,
 * Update feeds typed characters and backspaces into SetText, and deselection ends the edit.
 */
#include "engine/UI/InputField.h"

#include "engine/Input.h"
#include "engine/UI/EventSystem.h"
#include "engine/Utf8.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField)

void InputField::SerializeFields(FieldVisitor& v) {
    Selectable::SerializeFields(v);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("text", text_);
    v("characterLimit", characterLimit);
    v("contentType", contentType);
}

void InputField::SetText(std::string text) {
    if (characterLimit > 0) text.resize(utf8::PrefixBytes(text, static_cast<size_t>(characterLimit)));
    // Compared after the cut to the limit, so typing into a full field raises no event. Listeners
    // run last and find the display already updated.
    bool changed = text != text_;
    text_ = std::move(text);
    Show();
    if (changed) onValueChanged.Invoke(text_);
}

bool InputField::IsFocused() const {
    EventSystem* events = EventSystem::Current();
    return events && events->SelectedObject().Get() == GetSceneObject();
}

void InputField::AppendInput(const std::string& utf8) {
    if (IsFocused() && IsInteractable()) SetText(text_ + utf8);
}

void InputField::Backspace() {
    // Cuts at the start of the last code point, so a character of several bytes goes as a whole.
    if (IsFocused() && IsInteractable()) SetText(text_.substr(0, utf8::LastCodePointStart(text_)));
}

void InputField::Update() {
    if (!IsFocused() || !IsInteractable()) return;
    if (!Input::InputString().empty()) AppendInput(Input::InputString());
    if (Input::GetKeyDown(Key::Backspace)) Backspace();
    if (composition_ != Input::CompositionString()) {
        composition_ = Input::CompositionString();
        Show();
    }
}

void InputField::OnPointerClick(PointerEvent&) {
    if (EventSystem* events = EventSystem::Current(); events && IsInteractable())
        events->SetSelectedObject(GetSceneObject());
}

void InputField::OnDeselect() {
    // An unfinished composition is dropped, not added to the text, so onEndEdit reports only what
    // was entered.
    if (!composition_.empty()) {
        composition_.clear();
        Show();
    }
    onEndEdit.Invoke(text_);
}

void InputField::SetContentType(ContentType type) {
    contentType = type;
    Show();
}

void InputField::Show() {
    if (textComponent) {
        if (contentType == ContentType::Password) {
            textComponent->text.clear();
            // One bullet per code point, not per byte; the composition is left out in this mode.
            for (size_t i = utf8::CodePointCount(text_); i > 0; --i) textComponent->text += "\u2022";
        } else {
            textComponent->text = text_ + composition_;
        }
    }
    if (placeholder) placeholder->SetEnabled(text_.empty() && composition_.empty());
}

}  // namespace engine
