// The login screen's form fields: their set-up from the template, their empty and invalid marks and
// the tips on their error lines.
#include <regex>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/UI/EventSystem.h"
#include "Views/Login/LoginTexts.h"
#include "Views/Login/LoginView.h"

using namespace engine;
namespace texts = login_texts;

namespace {

// The validation patterns, matched against the whole text by characters (code points).
const std::wregex allAreDigitalPatterns(L"^[0-9]*$");
const std::wregex emailPatterns(L"^[A-Za-z0-9\u4e00-\u9fa5]+@[a-zA-Z0-9_-]+(\\.[a-zA-Z0-9_-]+)+$");
const std::wregex passwordPatterns(L"^.{8,16}$");

// Code points of a UTF-8 text; a malformed byte stands for itself.
std::wstring CodePoints(const std::string& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length == 1 || i + length > text.size()) {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        char32_t point = lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += static_cast<wchar_t>(point);
        i += length;
    }
    return out;
}

bool Matches(const std::string& text, const std::wregex& pattern) {
    return std::regex_match(CodePoints(text), pattern);
}

// The clear button's group: shown or hidden, each only when it is not so already.
void ShowClear(CanvasGroup* group, bool show) {
    if (group->alpha == (show ? 1.0f : 0.0f)) return;
    group->alpha = show ? 1.0f : 0.0f;
    group->interactable = group->blocksRaycasts = show;
}

Transform* BlockOf(const InputField* input) { return input->GetTransform()->Parent(); }

}  // namespace

struct LoginView::IdentityKind {
    const LocalizedString& placeholder;
    const LocalizedString& heading;
    bool (*valid)(const std::string& text);
    const LocalizedString& emptyTip;
    const LocalizedString& invalidTip;
    bool callingCode = false;  // phone fields may carry a calling-code button
};

void LoginView::ShowTip(Field& field, const std::string& tip) {
    field.error->text = tip;
    field.error->GetSceneObject()->SetActive(!tip.empty());
}

void LoginView::Focus(Field& field) {
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedObject(field.input->GetSceneObject());
}

void LoginView::SetAccountLayout(Field& field) {
    static const IdentityKind kind{
        texts::accountPlaceholder, texts::accountHeading,
        [](const std::string& text) { return Matches(text, allAreDigitalPatterns) || Matches(text, emailPatterns); },
        texts::accountEmpty, texts::accountError};
    SetIdentityLayout(field, kind);
}

void LoginView::SetPhoneNumLayout(Field& field) {
    static const IdentityKind kind{texts::phoneNumPlaceholder,
                                   texts::phoneNumHeading,
                                   [](const std::string& text) { return Matches(text, allAreDigitalPatterns); },
                                   texts::phoneNumEmpty,
                                   texts::phoneNumError,
                                   true};
    SetIdentityLayout(field, kind);
}

void LoginView::SetEmailLayout(Field& field) {
    static const IdentityKind kind{texts::emailPlaceholder, texts::emailHeading,
                                   [](const std::string& text) { return Matches(text, emailPatterns); },
                                   texts::emailEmpty, texts::emailError};
    SetIdentityLayout(field, kind);
}

void LoginView::SetIdentityLayout(Field& field, const IdentityKind& kind) {
    field.setUp = true;
    field.input->placeholder->GetSceneObject()->Get<Text>()->text = kind.placeholder.Text();
    Transform* block = BlockOf(field.input);
    Ref<CanvasGroup> clear = block->Find<CanvasGroup>("Clear");
    block->Find<Button>("Clear")->onClick.Subscribe([&field, clear] {
        ShowClear(clear, false);
        field.input->SetText("");
        Focus(field);
    });
    ShowTip(field, "");
    field.input->onValueChanged.Subscribe([&field, &kind, clear](const std::string& text) {
        field.empty = false;
        ShowClear(clear, true);
        ShowTip(field, "");
        if (text.empty()) {
            field.empty = true;
            ShowClear(clear, false);
            ShowTip(field, kind.emptyTip.Text());
        } else {
            field.invalid = !kind.valid(text);
            if (field.invalid) ShowTip(field, kind.invalidTip.Text());
        }
    });
    if (Text* heading = field.input->GetTransform()->Find<Text>("Name")) heading->text = kind.heading.Text();
    if (kind.callingCode) SetZoneCodeLayout(field);
    Focus(field);
}

void LoginView::SetPasswordLayout(Field& field, bool checkLength) {
    field.setUp = true;
    Transform* input = field.input->GetTransform();
    input->Find<Text>("Name")->text =
        (currentPage == PageType::ResetPasswordPage ? texts::newPasswordHeading : texts::passwordHeading).Text();
    field.input->placeholder->GetSceneObject()->Get<Text>()->text = texts::passwordPlaceholder.Text();
    field.input->SetContentType(InputField::ContentType::Password);
    Transform* toggle = BlockOf(field.input)->Find<Transform>("HideAndShow");
    toggle->Find<Transform>("Show")->GetSceneObject()->SetActive(false);
    toggle->Find<Transform>("Hide")->GetSceneObject()->SetActive(true);
    toggle->GetSceneObject()->Get<Button>()->onClick.Subscribe([&field, toggle = Ref<Transform>(toggle)] {
        const bool show = field.input->contentType == InputField::ContentType::Password;
        field.input->SetContentType(show ? InputField::ContentType::Standard : InputField::ContentType::Password);
        toggle->Find<Transform>("Show")->GetSceneObject()->SetActive(show);
        toggle->Find<Transform>("Hide")->GetSceneObject()->SetActive(!show);
        Focus(field);
    });
    ShowTip(field, "");
    field.input->onValueChanged.Subscribe([&field, checkLength](const std::string& text) {
        field.empty = false;
        ShowTip(field, "");
        if (!checkLength) return;
        field.invalid = !Matches(text, passwordPatterns);
        if (field.invalid) ShowTip(field, texts::passwordError.Text());
    });
    field.input->onEndEdit.Subscribe([&field](const std::string& text) {
        if (!text.empty()) return;
        field.empty = true;
        if (!field.error->GetSceneObject()->ActiveSelf()) ShowTip(field, texts::passwordEmpty.Text());
    });
}

void LoginView::SetVerificationCodeLayout(Page& page, Field& field) {
    field.setUp = true;
    field.input->placeholder->GetSceneObject()->Get<Text>()->text = texts::codePlaceholder.Text();
    field.input->GetTransform()->Find<Text>("Name")->text = texts::codeHeading.Text();
    ShowTip(field, "");
    field.input->onValueChanged.Subscribe([&field](const std::string&) {
        field.empty = false;
        ShowTip(field, "");
    });
    field.input->onEndEdit.Subscribe([&field](const std::string& text) {
        if (!text.empty()) return;
        field.empty = true;
        if (!field.error->GetSceneObject()->ActiveSelf()) ShowTip(field, texts::codeEmpty.Text());
    });
    Transform* block = BlockOf(field.input);
    page.getCode = block->Find<Button>("GetVerificationCode");
    page.getCodeText = block->Find<Text>("GetVerificationCode/Text");
    page.getCodeText->text = texts::getCode.Text();
    page.getCode->onClick.Subscribe([this, &page] { PressGetVerificationCode(page); });
    ResumeCountdown(page);
}

bool LoginView::CheckAccountInUse(Page& page) {
    Field& field = AccountInUse(page);
    if (field.empty)
        ShowTip(field, (page.useEmail ? texts::emailEmpty : texts::phoneNumEmpty).Text());
    else if (field.invalid)
        ShowTip(field, (page.useEmail ? texts::emailError : texts::phoneNumError).Text());
    return !field.empty && !field.invalid;
}
