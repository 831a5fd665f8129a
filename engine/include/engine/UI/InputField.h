// A single text entry: shows its text in a Text, a placeholder while empty, and takes keyboard
// text while it is the event system's selected object (a click on it selects it): each frame the
// typed text (Input::inputString) and Backspace, and it shows an input method's composition after
// its text until that is committed. A password field shows a dot for each character.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/UI/PointerEvents.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/Text.h"

namespace engine {

class InputField : public Selectable, public IClickHandler, public IDeselectHandler {
public:
    ENGINE_COMPONENT(InputField)
    void SerializeFields(FieldVisitor& v) override;

    // Password: the text component shows one "•" per code point instead of the text.
    enum class ContentType { Standard = 0, Password = 1 };

    Ref<engine::Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // in code points; 0 for none
    ContentType contentType = ContentType::Standard;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;  // when the field loses the selection

    const std::string& Text() const { return text_; }
    // Cut to the character limit; shows the text and raises onValueChanged when it changed.
    void SetText(std::string text);
    void SetContentType(ContentType type);

    bool IsFocused() const;
    // Keyboard text (UTF-8) and deletion of the last code point, taken only while focused; each
    // frame the focused field takes Input's typed text and the Backspace key this way.
    void AppendInput(const std::string& utf8);
    void Backspace();

    void OnPointerClick(PointerEvent& eventData) override;
    void OnDeselect() override;

protected:
    void Awake() override { Show(); }
    void Update() override;

private:
    // Puts the text into the text component and the placeholder in view while it is empty.
    void Show();

    std::string text_;
    std::string composition_;  // shown, not part of text_
};

}  // namespace engine
