/*
 * Builds the dialog from a title and optional parts. The public functions differ only in what they
 * pass to LayoutDisplay, which adds the box to the UI root, fills in the parts that have a text,
 * binds the buttons and arranges the result. Parts are switched on here and never off, so the
 * content, the input field and the buttons must start inactive. A click runs the button's action
 * and then closes the box.
 */
#include "Views/Common/MessageBoxView.h"

#include <vector>

#include "UIExtensions/UIManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(MessageBoxView)

void MessageBoxView::SerializeFields(FieldVisitor& v) {
    v("titleText", titleText);
    v("contentText", contentText);
    v("inputField", inputField);
    v("leftBtn", leftBtn);
    v("leftBtnText", leftBtnText);
    v("midBtn", midBtn);
    v("midBtnText", midBtnText);
    v("rightBtn", rightBtn);
    v("rightBtnext", rightBtnext);
}

namespace {
// Wraps an action without arguments so that it ignores the input text.
MessageBoxView::InputCallback IgnoringInput(MessageBoxView::Callback action) {
    // An empty action stays empty. Wrapped, it would pass the test in BindButton and then be
    // called with nothing behind it.
    if (!action) return nullptr;
    return [action = std::move(action)](const std::string&) { action(); };
}
}  // namespace

MessageBoxView* MessageBoxView::Display(const std::string& title, const std::string& leftText,
                                        const std::string& midText, const std::string& rightText, Callback left,
                                        Callback mid, Callback right) {
    // The null placeholder leaves the input field's own placeholder untouched. With the input
    // empty too, the field stays hidden.
    return LayoutDisplay(title, "", "", nullptr, leftText, midText, rightText, IgnoringInput(std::move(left)),
                         IgnoringInput(std::move(mid)), IgnoringInput(std::move(right)));
}

MessageBoxView* MessageBoxView::DisplayWithContent(const std::string& title, const std::string& content,
                                                   const std::string& leftText, const std::string& midText,
                                                   const std::string& rightText, Callback left, Callback mid,
                                                   Callback right) {
    return LayoutDisplay(title, content, "", nullptr, leftText, midText, rightText, IgnoringInput(std::move(left)),
                         IgnoringInput(std::move(mid)), IgnoringInput(std::move(right)));
}

MessageBoxView* MessageBoxView::DisplayWithInput(const std::string& title, const std::string& input,
                                                 const std::string& leftText, const std::string& midText,
                                                 const std::string& rightText, InputCallback left, InputCallback mid,
                                                 InputCallback right) {
    return LayoutDisplay(title, "", input, nullptr, leftText, midText, rightText, std::move(left), std::move(mid),
                         std::move(right));
}

MessageBoxView* MessageBoxView::DisplayWithInput(const std::string& title, const std::string& content,
                                                 const std::string& input, const std::string& placeholder,
                                                 const std::string& leftText, const std::string& midText,
                                                 const std::string& rightText, InputCallback left, InputCallback mid,
                                                 InputCallback right) {
    // The address is used only while LayoutDisplay runs, so a temporary string from the caller is
    // fine.
    return LayoutDisplay(title, content, input, &placeholder, leftText, midText, rightText, std::move(left),
                         std::move(mid), std::move(right));
}

MessageBoxView* MessageBoxView::LayoutDisplay(const std::string& title, const std::string& content,
                                              const std::string& input, const std::string* placeholder,
                                              const std::string& leftText, const std::string& midText,
                                              const std::string& rightText, InputCallback left, InputCallback mid,
                                              InputCallback right) {
    auto* box = UIManager::AddToUIRoot<MessageBoxView>();
    // Without a box the callbacks are dropped and never run, so a caller that needs an answer has
    // to check for null.
    if (!box) return nullptr;
    box->titleText->text = title;
    if (!content.empty()) {
        box->contentText->text = content;
        box->contentText->GetSceneObject()->SetActive(true);
    }
    // An empty input with the placeholder "Name" shows an empty field with that hint; with both
    // empty there is no field.
    if (!input.empty() || (placeholder && !placeholder->empty())) {
        box->inputField->SetText(input);
        box->inputField->GetSceneObject()->SetActive(true);
        // A null placeholder keeps the present hint, while an empty one clears it. The hint is
        // written only if the placeholder graphic is a Text.
        if (placeholder)
            if (auto* placeholderText = dynamic_cast<Text*>(box->inputField->placeholder.Get()))
                placeholderText->text = *placeholder;
    }
    box->BindButton(box->leftBtn, box->leftBtnText, leftText, std::move(left));
    box->BindButton(box->midBtn, box->midBtnText, midText, std::move(mid));
    box->BindButton(box->rightBtn, box->rightBtnext, rightText, std::move(right));
    // Has to come after the parts are filled and the buttons bound, because it reads from their
    // active state what is on show.
    box->ArrangeShown();
    return box;
}

void MessageBoxView::ArrangeShown() {
    if (!contentText->GetSceneObject()->ActiveSelf() && !inputField->GetSceneObject()->ActiveSelf()) {
        // Between the card's top margin and the button row.
        auto* title = titleText->GetTransform()->Find<RectTransform>("");
        // The row is taken to be the left button's parent. The cast is unchecked, so that parent
        // must be a RectTransform.
        const auto* row = static_cast<const RectTransform*>(leftBtn->GetTransform()->Parent());
        // With the anchors stretched over the whole parent, the offsets act as margins: 96 at each
        // side, the row's height below and 72 above.
        title->SetAnchorMin({0, 0});
        title->SetAnchorMax({1, 1});
        title->SetOffsetMin({96, row->GetRect().height});
        title->SetOffsetMax({-96, -72});
    }
    std::vector<RectTransform*> shown;
    for (Button* button : {leftBtn.Get(), midBtn.Get(), rightBtn.Get()})
        if (button->GetSceneObject()->ActiveSelf()) shown.push_back(button->GetTransform()->Find<RectTransform>(""));
    constexpr float kPitch = 560;  // a button's width and the gap
    for (size_t i = 0; i < shown.size(); ++i) {
        Vector2 at = shown[i]->AnchoredPosition();
        // Centres the row on 0: one button sits at 0, two at -280 and 280, three at -560, 0 and
        // 560. The cast comes before the division, since an integer half would put two buttons off
        // centre. The y position is kept.
        at.x = (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * kPitch;
        shown[i]->SetAnchoredPosition(at);
    }
}

void MessageBoxView::BindButton(Button* button, Text* label, const std::string& text, InputCallback action) {
    // A button without a text stays hidden, and its action is dropped.
    if (text.empty()) return;
    label->text = text;
    button->GetSceneObject()->SetActive(true);
    // The action runs before Close, so it can still read the input text and open something else. A
    // button with a text but no action simply closes the box.
    button->onClick.Subscribe([this, action = std::move(action)] {
        if (action) action(inputField->Text());
        Close();
    });
}
