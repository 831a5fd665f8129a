/*
 * Converts a light between its stored list of colour indices and the editor's flag per colour.
 */
#include "Models/LightSetting.h"

#include <algorithm>

LightSetting::LightSetting(const LightSettingEditor& editor)
    : Id(editor.Id),
      Name(editor.Name),
      DefaultColor(editor.DefaultColor),
      BagCookie(editor.BagCookie),
      Cookie(editor.Cookie),
      Open(editor.Open) {
    // The flags decide: the editor's own Colors list is not read.
    for (std::size_t i = 0; i < editor.ColorEnables.size(); ++i)
        if (editor.ColorEnables[i]) Colors.push_back(static_cast<int>(i));
}

LightSettingEditor::LightSettingEditor(const LightSetting& setting) : LightSetting(setting) {
    // Done before the flags are derived, so that the default colour gets its flag and is counted.
    if (Colors.empty()) Colors = {DefaultColor};
    ColorEnables.resize(kColorCount);
    for (int i = 0; i < kColorCount; ++i) ColorEnables[i] = std::find(Colors.begin(), Colors.end(), i) != Colors.end();
    ColorsCount = static_cast<int>(Colors.size());
    SelectAll = ColorsCount == kColorCount;
}
