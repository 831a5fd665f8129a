/*
 * Turns the factory colours of one part into a drum of categories with swatches and sends a tapped
 * swatch's choice to ColorHelper. Start picks the categories by the name of the panel's own
 * object, so that name must be set before Start runs. The drum's rows, colorCategorys and
 * colorObjs share one index, and a swatch's object name holds its colour id, which is how
 * ColorSelected finds the colour again. Swatches are made when a category is first centred and
 * afterwards only hidden and shown.
 */
#include "Views/Factory/FactoryColorSubView.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/UI/Image.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Models/HSBColor.h"
#include "Utility/StringUtility.h"
#include "Utility/UIUtility.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FactoryColorSubView)

namespace {
constexpr float kSwatchSpacing = 13.5f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kFadeStagger = 0.05f;
constexpr Vector2 kSwatchSize{120, 306}, kSelectedSize{131, 343};
constexpr float kLabelHeight = 100;

void Resize(SceneObject* swatch, Vector2 size) {
    auto* rect = dynamic_cast<RectTransform*>(swatch->GetTransform());
    if (!rect) return;
    const Vector2 from = rect->SizeDelta();
    // The Ref is checked at each tick, so a swatch destroyed during the tween is skipped. Halfway
    // from 120 by 306 to 131 by 343 the size is 125.5 by 324.5.
    const Ref<RectTransform> r(rect);
    Tweens::To(0.0f, 1.0f, kFadeSeconds, [r, from, size](float t) {
        if (r) r->SetSizeDelta(from + (size - from) * t);
    }).SetTarget(rect);
}

void SetStroke(SceneObject* swatch, const std::string& sprite) {
    if (auto* stroke = swatch->GetTransform()->Find<Image>("Stroke", Lookup::Optional)) stroke->spriteName = sprite;
}

// The label's background fits its text: 24 a display character and 70 more.
void ShowLabel(Text* label, const std::string& value) {
    if (!label) return;
    label->text = value;
    Transform* background = label->GetTransform()->Parent();
    if (auto* rect = background ? dynamic_cast<RectTransform*>(background) : nullptr) {
        rect->SetSizeDelta({24.0f * static_cast<float>(StringUtility::GetStringLength(value)) + 70, kLabelHeight});
        rect->GetSceneObject()->SetActive(true);
    }
}
}  // namespace

void FactoryColorSubView::SerializeFields(FieldVisitor& v) {
    v("categorys", categorys);
    v("colorTemplate", colorTemplate);
    v("colorItems", colorItems);
    v("selectedTex", selectedTex);
    v("unSelectedTex", unSelectedTex);
    v("colorName", colorName);
}

std::pair<Color, Color> FactoryColorSubView::ParseColors(const std::string& text) {
    std::string trimmed = text;
    while (!trimmed.empty() && trimmed.front() == '#') trimmed.erase(trimmed.begin());
    while (!trimmed.empty() && trimmed.back() == '#') trimmed.pop_back();
    // For "#AABBCC#112233" the outer marks are gone by now and cut is 6, giving AABBCC and 112233,
    // each with FF appended. A text with one colour has no cut, and that colour is returned twice.
    const size_t cut = trimmed.find('#');
    const auto parse = [](const std::string& hex) { return static_cast<Color>(HSBColor(hex + "FF")); };
    const Color main = parse(trimmed.substr(0, cut));
    return {main, cut == std::string::npos ? main : parse(trimmed.substr(cut + 1))};
}

void FactoryColorSubView::Start() {
    // An empty object name takes every category.
    const std::string& group = GetSceneObject()->Name();
    if (CarHelper::Setting())
        for (const Models::ColorCategory& category : CarHelper::OriginalColors())
            if (group.empty() || category.PartCode == group) colorCategorys.push_back(category);
    // Sized before the drum is subscribed, since CategorySelected indexes into it.
    colorObjs.assign(colorCategorys.size(), {});
    if (colorItems) colorItems->OnSelectItem.Subscribe([this](SceneObject* swatch) { ColorSelected(swatch); });
    if (!categorys) return;
    categorys->OnCenter.Subscribe([this](int index, bool changed) { CategorySelected(index, changed); });
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& category : colorCategorys) rows.emplace_back(std::to_string(category.Id), category.Name);
    categorys->FillData(rows);
    // The drum reports its centred row once it starts; a drum started before it had rows did not.
    if (!colorCategorys.empty()) CategorySelected(categorys->Index(), false);
}

void FactoryColorSubView::FadeIn(const std::vector<Ref<SceneObject>>& swatches) {
    for (size_t i = 0; i < swatches.size(); ++i) {
        SceneObject* swatch = swatches[i].Get();
        if (!swatch) continue;
        swatch->SetActive(true);
        if (auto* image = swatch->Get<Image>()) {
            image->color.a = 0;
            // Each swatch starts 0.05 s after the one before: the third waits 0.1 s and is done at
            // 0.35 s.
            Tweens::Fade(image, 1, kFadeSeconds).SetDelay(kFadeStagger * static_cast<float>(i));
        }
    }
}

void FactoryColorSubView::CategorySelected(int index, bool) {
    // A repeated report of the same row stops here, so Start and the drum may both report it
    // without a second fade.
    if (index == categoryIndex || index < 0 || index >= static_cast<int>(colorCategorys.size())) return;
    if (categoryIndex >= 0)
        for (auto& swatch : colorObjs[static_cast<size_t>(categoryIndex)])
            if (swatch) swatch->SetActive(false);
    colors = colorCategorys[static_cast<size_t>(index)].Colors;
    auto& made = colorObjs[static_cast<size_t>(index)];
    if (made.empty() && colorTemplate) {
        UIUtility::InstantiateListTemplate(colors, colorTemplate.Get(), false, kSwatchSpacing, false,
                                           [this, &made](int i, SceneObject* swatch) {
                                               const Models::OriginalColor& colour = colors[static_cast<size_t>(i)];
                                               swatch->SetName(std::to_string(colour.Id));
                                               if (auto* image = swatch->Get<Image>())
                                                   image->color = ParseColors(colour.Color).first;
                                               made.emplace_back(swatch);
                                           });
    }
    FadeIn(made);
    categoryIndex = index;
}

void FactoryColorSubView::ColorSelected(SceneObject* swatch) {
    if (!swatch || swatch == colorSelected.Get()) return;
    const Models::OriginalColor* picked = nullptr;
    // Only the centred category's colours are searched; a swatch that matches none of them changes
    // nothing.
    for (const auto& colour : colors)
        if (std::to_string(colour.Id) == swatch->Name()) picked = &colour;
    if (!picked) return;
    // The earlier swatch may belong to a category that is hidden now; it is reset all the same, so
    // that it looks unselected when shown again.
    if (colorSelected) {
        Resize(colorSelected.Get(), kSwatchSize);
        SetStroke(colorSelected.Get(), unSelectedTex);
    }
    Resize(swatch, kSelectedSize);
    SetStroke(swatch, selectedTex);
    colorSelected = swatch;
    ShowLabel(colorName.Get(), picked->Name);
    const auto [main, sub] = ParseColors(picked->Color);
    // usingCategoryIndex is the category of the last pick, not the one centred last: after a pick
    // in 0, centring 2 sends nothing until a swatch there is tapped. The material goes out before
    // the colour, so the colour is put on the new material.
    if (categoryIndex != usingCategoryIndex) {
        usingCategoryIndex = categoryIndex;
        ColorHelper::OnMaterialChanged.Invoke(colorCategorys[static_cast<size_t>(categoryIndex)].Code, true);
    }
    ColorHelper::OnColorChanged.Invoke(main, sub);
}
