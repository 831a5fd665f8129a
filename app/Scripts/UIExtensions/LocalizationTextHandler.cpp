/*
 * Keeps one style choice in two enum fields and turns it into font, size and colour when
 * UpdateText is called. Changing the style or the localisation switch alone does not touch the
 * text.
 */
#include "UIExtensions/LocalizationTextHandler.h"

using namespace engine;

namespace {
constexpr Color kTitleColor{0, 0, 1, 1};
constexpr Color kTipColor{1, 0.92156863f, 0.015686275f, 1};

void Apply(Text& target, const char* font, int fontSize, Color color) {
    target.font = font;
    target.fontSize = fontSize;
    target.color = color;
}
}  // namespace

void LocalizationTextHandler::SerializeFields(FieldVisitor& v) {
    v("m_UseLocalization", m_UseLocalization);
    v("m_TextStyleCN", m_TextStyleCN);
    v("m_TextStyle", m_TextStyle);
    v("txt_Target", txt_Target);
}

void LocalizationTextHandler::SetTextStyle_(TextStyle value) {
    m_TextStyle = value;
    // The two enums share their numbers, so the cast keeps the style: 2 is SecondTipTitle in both.
    m_TextStyleCN = static_cast<TextStyleCN>(value);
}

void LocalizationTextHandler::UpdateText(Text* target) {
    txt_Target = target;
    if (!m_UseLocalization || !target) return;
    // The m_TextStyleCN field decides; a differing m_TextStyle is overwritten here.
    m_TextStyle = static_cast<TextStyle>(m_TextStyleCN);
    switch (m_TextStyle) {
        case TextStyle::SystemTitle: Apply(*target, "Font/FZZDHJW", 35, kTitleColor); break;
        case TextStyle::SecondTipTitle: Apply(*target, "Font/FZZDHJW", 25, kTipColor); break;
        case TextStyle::SmallTipTitle: Apply(*target, "Font/MSYHTTF", 25, kTipColor); break;
        // This style leaves font and size as they are.
        case TextStyle::NULL_: target->color = Color::Black(); break;
    }
}
