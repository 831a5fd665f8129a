// A text style record: the style chosen for a text in a template, and the font, size and colour it
// gives that text.
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/UI/Text.h"

// The styles as a template names them.
enum class TextStyleCN { 默认 = 0, 系统标题 = 1, 二级弹框 = 2, 小标题 = 3 };
// NULL_ stands for the name NULL, which is a macro in C++.
enum class TextStyle { NULL_ = 0, SystemTitle = 1, SecondTipTitle = 2, SmallTipTitle = 3 };

class LocalizationTextHandler {
public:
    // Reads or writes the record's fields as a component holding it serialises them.
    void SerializeFields(engine::FieldVisitor& v);

    bool UseLocalization() const { return m_UseLocalization; }
    void SetUseLocalization(bool value) { m_UseLocalization = value; }
    TextStyle TextStyle_() const { return m_TextStyle; }
    // Sets both style fields.
    void SetTextStyle_(TextStyle value);

    // Keeps target; with localisation on, gives it the font, size and colour of the chosen style.
    void UpdateText(engine::Text* target);

private:
    bool m_UseLocalization = false;
    TextStyleCN m_TextStyleCN = TextStyleCN::默认;
    TextStyle m_TextStyle = TextStyle::NULL_;
    engine::Ref<engine::Text> txt_Target;
};
