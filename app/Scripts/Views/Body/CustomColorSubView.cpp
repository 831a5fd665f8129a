/*
 * Turns choices on the swatches, buttons, drum and palette into ColorHelper events. StartPanel
 * wires the controls, waits a frame for the drum, then adopts its material. Swatches and the
 * factory-colour button send mainColor and subColor together, so each handler updates one and
 * resends the other; the palette sends on an event of its own. materialCodes translates drum rows
 * into codes and must be rebuilt whenever the shown rows change.
 */
#include "Views/Body/CustomColorSubView.h"

#include "Common/SoundPlayer.h"
#include "Helper/ColorHelper.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/ScrollRadio.h"
#include "Views/Body/PaletteSubView.h"
#include "engine/SceneObject.h"
#include "engine/UI/ScrollRect.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CustomColorSubView)

namespace {
constexpr float kOriginalPunch = 0.1f;

}  // namespace

void CustomColorSubView::SerializeFields(FieldVisitor& v) {
    v("colors", colors);
    v("subColors", subColors);
    v("materials", materials);
    marks.SerializeFields(v);
    v("originalBtn", originalBtn);
    v("paletteBtn", paletteBtn);
    v("retractBtn", retractBtn);
    v("palette", palette);
    v("paletteSubView", paletteSubView);
}

void CustomColorSubView::OriginalColor(Color color) {
    // Alpha is forced to 1 because OnOriginal later sends this image's colour as the main colour.
    if (auto* image = originalBtn ? originalBtn->Get<Image>() : nullptr) image->color = {color.r, color.g, color.b, 1};
}

void CustomColorSubView::ChangeMaterials(const std::vector<std::string>& items, int index) {
    if (!materials) return;
    materials->UpdateData(items, index);
    // UpdateData changes which rows are shown, so the codes must be read again or drum indexes
    // would point at the wrong ones.
    CollectMaterialCodes();
}

void CustomColorSubView::CollectMaterialCodes() {
    materialCodes.clear();
    ScrollRect* view = materials ? materials->Get<ScrollRect>() : nullptr;
    if (!view || !view->content) return;
    for (int i = 0; i < view->content->ChildCount(); ++i) {
        SceneObject* row = view->content->GetChild(i)->GetSceneObject();
        // Hidden rows are skipped so that positions follow the shown rows: A, B (hidden), C give
        // the codes A, C, and index 1 means C.
        if (row->ActiveSelf()) materialCodes.push_back(row->Name());
    }
}

// --- start and activation

void CustomColorSubView::Start() { StartCoroutine(StartPanel()); }

Routine CustomColorSubView::StartPanel() {
    if (colors) colors->OnSelectItem.Subscribe([this](SceneObject* hit) { OnSelectColor(hit); });
    if (subColors) subColors->OnSelectItem.Subscribe([this](SceneObject* hit) { OnSelectSubColor(hit); });
    if (paletteSubView)
        paletteSubView->OnValueChanged.Subscribe(
            [this](Color color, bool changed) { PaletteColorChanged(color, changed); });
    if (originalBtn) originalBtn->onClick.Subscribe([this] { OnOriginal(); });
    if (paletteBtn) paletteBtn->onClick.Subscribe([this] { OnPalette(); });
    if (retractBtn) retractBtn->onClick.Subscribe([this] { slide.Slide(palette, false); });
    CollectMaterialCodes();

    // The drum finds its centred row in its first frame.
    co_await NextFrame{};
    if (!materials) co_return;
    const int index = materials->Index();
    if (index >= 0 && index < static_cast<int>(materialCodes.size()))
        ColorHelper::CurrentMaterial = materialCodes[static_cast<size_t>(index)];
    // Subscribed last, so centring during the first frame raises no material event from here.
    materials->OnCenter.Subscribe([this](int row, bool changed) { MaterialSelected(row, changed); });
}

// CurrentMaterial is shared between panels, so one that is shown again puts its own drum's
// material back. Before the codes are collected the range check makes this do nothing.
void CustomColorSubView::OnEnable() {
    const int index = materials ? materials->Index() : -1;
    if (index >= 0 && index < static_cast<int>(materialCodes.size()))
        ColorHelper::CurrentMaterial = materialCodes[static_cast<size_t>(index)];
}

// --- swatches and buttons

void CustomColorSubView::OnSelectColor(SceneObject* hit) {
    SceneObject* swatch = marks.Mark(*colors, hit, selectedImage);
    if (!swatch) return;
    if (PaletteSlide::IsShown(palette)) slide.Slide(palette, false);
    SoundPlayer::PlayOneShot("color");
    // A swatch without an Image leaves the previous main colour to be sent.
    if (auto* image = swatch->Get<Image>()) mainColor = image->color;
    ColorHelper::OnColorChanged.Invoke(mainColor, subColor);
}

void CustomColorSubView::OnSelectSubColor(SceneObject* hit) {
    SceneObject* swatch = marks.Mark(*subColors, hit, subSelectedImage);
    if (!swatch) return;
    SoundPlayer::PlayOneShot("color");
    if (auto* image = swatch->Get<Image>()) subColor = image->color;
    ColorHelper::OnColorChanged.Invoke(mainColor, subColor);
}

void CustomColorSubView::OnOriginal() {
    // Only a frame showing the selected block picture is reset; the button's own bar picture is
    // left alone when it is pressed twice.
    if (selectedImage && selectedImage->spriteName == marks.blockSelectedSprite)
        selectedImage->spriteName = marks.blockUnSelectedSprite;
    selectedImage = SwatchMarks::FrameOf(originalBtn->GetSceneObject());
    if (selectedImage) selectedImage->spriteName = marks.barSelectedSprite;
    SwatchMarks::Punch(originalBtn->GetTransform(), kOriginalPunch);
    if (PaletteSlide::IsShown(palette)) slide.Slide(palette, false);
    if (auto* image = originalBtn->Get<Image>()) mainColor = image->color;
    ColorHelper::OnColorChanged.Invoke(mainColor, subColor);
}

void CustomColorSubView::OnPalette() {
    // A palette colour stands for no swatch, so the main row gives up its mark.
    marks.Unmark(selectedImage);
    slide.Slide(palette, true);
}

// --- drum and palette

void CustomColorSubView::MaterialSelected(int index, bool valueChanged) {
    if (index < 0 || index >= static_cast<int>(materialCodes.size())) return;
    // Copied, because a listener that calls ChangeMaterials rebuilds materialCodes during the
    // Invoke.
    const std::string code = materialCodes[static_cast<size_t>(index)];
    ColorHelper::CurrentMaterial = code;
    ColorHelper::OnMaterialChanged.Invoke(code, valueChanged);
    if (subColors) subColors->GetSceneObject()->SetActive(ColorHelper::IsColorShift(code));
}

void CustomColorSubView::PaletteColorChanged(Color color, bool valueChanged) {
    // Kept so that a later sub-colour choice resends the palette's colour.
    mainColor = color;
    ColorHelper::OnPaletteValueChanged.Invoke(color, subColor, valueChanged);
}
