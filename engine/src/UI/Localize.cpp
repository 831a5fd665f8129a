/*
 * Fills the text and font of the label on the same object from translated terms, on enabling, on a
 * new term and whenever the language changes while enabled.
 */
#include "engine/UI/Localize.h"

#include "engine/Localization.h"
#include "engine/UI/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Localize)

void Localize::SerializeFields(FieldVisitor& v) {
    v("term", term_);
    v("secondaryTerm", secondaryTerm_);
}

void Localize::SetTerm(std::string term, std::string secondaryTerm) {
    term_ = std::move(term);
    secondaryTerm_ = std::move(secondaryTerm);
    Apply();
}

void Localize::OnEnable() {
    languageToken_ = Localization::SubscribeLanguageChanged([this] { Apply(); });
    Apply();  // the language may have changed while disabled
}

// The callback holds this object's pointer, so the subscription must end with the enabled state.
void Localize::OnDisable() { Localization::Unsubscribe(languageToken_); }

void Localize::Apply() {
    Text* label = Get<Text>();
    if (!label) return;
    // An empty term leaves the label's own text in place.
    if (!term_.empty()) label->text = Localization::Get(term_);
    if (std::string font; !secondaryTerm_.empty() && Localization::TryGet(secondaryTerm_, font))
        label->font = std::move(font);
}

}  // namespace engine
