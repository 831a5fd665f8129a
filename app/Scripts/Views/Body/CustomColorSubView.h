// The colour panel of the paint, glass, lamp-shell and interior colour screens: main-colour
// swatches, optional sub-colour swatches (for colour-shift materials), a factory-colour button, a
// material drum and a slide-in HSB palette. It never touches the car: every choice goes out on
// ColorHelper's colour events, and ColorHelper::CurrentMaterial follows the drum.
#pragma once

#include <string>
#include <vector>

#include "Views/Body/PaletteSlide.h"
#include "Views/Body/SwatchMarks.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"

class ListItems;
class PaletteSubView;
class ScrollRadio;

class CustomColorSubView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(CustomColorSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // --- set in the view template
    engine::Ref<ListItems> colors;
    engine::Ref<ListItems> subColors;    // may be absent
    engine::Ref<ScrollRadio> materials;  // each row named by its material code
    SwatchMarks marks;                   // the swatch frames' pictures
    engine::Ref<engine::Button> originalBtn, paletteBtn, retractBtn;
    engine::Ref<engine::RectTransform> palette;
    engine::Ref<PaletteSubView> paletteSubView;

    // --- run-time state
    // The marks shown as selected in the main row (the factory-colour button's included) and the sub row.
    engine::Ref<engine::Image> selectedImage, subSelectedImage;
    // The codes of the drum's shown rows, in row order.
    std::vector<std::string> materialCodes;
    // The last main and sub colour sent.
    engine::Color mainColor = engine::Color::White();
    engine::Color subColor = engine::Color::White();

    // Colours the factory-colour button (opaque).
    void OriginalColor(engine::Color color);
    // Shows on the drum only the rows named in items, centring row index; raises nothing.
    void ChangeMaterials(const std::vector<std::string>& items, int index);

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine StartPanel();
    void CollectMaterialCodes();
    void OnSelectColor(engine::SceneObject* hit);
    void OnSelectSubColor(engine::SceneObject* hit);
    void OnOriginal();
    void OnPalette();
    void MaterialSelected(int index, bool valueChanged);
    void PaletteColorChanged(engine::Color color, bool valueChanged);

    PaletteSlide slide;
};
