// The app's modal dialog: a title, an optional content text and text input, up to three buttons.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"

// Boxes are made through the static functions, which return the new box, or null if it could not
// be added to the UI root.
class MessageBoxView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(MessageBoxView)
    void SerializeFields(engine::FieldVisitor& v) override;

    using Callback = engine::Action<>;
    using InputCallback = engine::Action<const std::string&>;

    // Texts and callbacks pair up by position. The texts "Cancel", "" and "OK" show the left and
    // right buttons, and a callback given for the middle one would never run.
    static MessageBoxView* Display(const std::string& title, const std::string& leftBtnText,
                                   const std::string& midBtnText, const std::string& rightBtnText,
                                   Callback leftBtnCallBack = nullptr, Callback midBtnCallBack = nullptr,
                                   Callback rightBtnCallBack = nullptr);
    static MessageBoxView* DisplayWithContent(const std::string& title, const std::string& content,
                                              const std::string& leftBtnText, const std::string& midBtnText,
                                              const std::string& rightBtnText, Callback leftBtnCallBack = nullptr,
                                              Callback midBtnCallBack = nullptr, Callback rightBtnCallBack = nullptr);
    // The field appears only if the input is not empty. To ask for a text from scratch, use the
    // overload with a placeholder.
    static MessageBoxView* DisplayWithInput(const std::string& title, const std::string& input,
                                            const std::string& leftBtnText, const std::string& midBtnText,
                                            const std::string& rightBtnText, InputCallback leftBtnCallBack = nullptr,
                                            InputCallback midBtnCallBack = nullptr,
                                            InputCallback rightBtnCallBack = nullptr);
    // Shows the field if either the input or the placeholder has text. The callbacks receive what
    // the field holds at the moment of the click.
    static MessageBoxView* DisplayWithInput(const std::string& title, const std::string& content,
                                            const std::string& input, const std::string& placeholder,
                                            const std::string& leftBtnText, const std::string& midBtnText,
                                            const std::string& rightBtnText, InputCallback leftBtnCallBack = nullptr,
                                            InputCallback midBtnCallBack = nullptr,
                                            InputCallback rightBtnCallBack = nullptr);

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> contentText;
    // Read on every button click, even while hidden, so it must be assigned in boxes without input
    // too.
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> leftBtn;
    engine::Ref<engine::Text> leftBtnText;
    engine::Ref<engine::Button> midBtn;
    engine::Ref<engine::Text> midBtnText;
    engine::Ref<engine::Button> rightBtn;
    // SerializeFields uses this same spelling as the key, so a rename there would lose the stored
    // reference.
    engine::Ref<engine::Text> rightBtnext;

private:
    // The placeholder is a pointer so that null can mean "leave the hint as it is", which an empty
    // string does not.
    static MessageBoxView* LayoutDisplay(const std::string& title, const std::string& content, const std::string& input,
                                         const std::string* placeholder, const std::string& leftText,
                                         const std::string& midText, const std::string& rightText, InputCallback left,
                                         InputCallback mid, InputCallback right);
    // Leaves the button hidden if the text is empty.
    void BindButton(engine::Button* button, engine::Text* label, const std::string& text, InputCallback action);
    // A box with a title only shows it in the middle of its body; the shown buttons share a centred row.
    void ArrangeShown();
};
