// The tool panel of the free-hand paint screen: the tool drum (pencil, film, spray, fill, eraser),
// colour swatches with a slide-in palette, brush size, undo, redo, clear, and the switch between
// painting (camera held, tools on) and turning the camera (tools off). It makes the car's parts
// paintable when first shown and saves the paintings when destroyed; it also writes them when the app
// is paused or quits.
#pragma once

#include <string>
#include <vector>

#include "Views/Body/PaletteSlide.h"
#include "Views/Body/SwatchMarks.h"
#include "engine/Paint/PaintTool.h"
#include "engine/Routine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"

class ListItems;
class PaletteSubView;
class ScrollRadio;

class P3dCustomColorSubView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(P3dCustomColorSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // --- set in the view template
    engine::Ref<ListItems> colors;
    engine::Ref<ScrollRadio> brushTool;  // its rows are named by the tool codes
    SwatchMarks marks;
    engine::Ref<engine::Button> paletteBtn, retractBtn;  // open and close the palette
    engine::Ref<engine::RectTransform> palette;          // open at x 0, closed at x 780
    engine::Ref<PaletteSubView> paletteSubView;

    // --- run-time state
    engine::Ref<engine::Image> selectedImage;
    std::vector<std::string> brushToolCodes;
    engine::Color mainColor = engine::Color::Black();
    float mainSize = 0.1f;
    int currentCenterIndex = 0, lastCenterIndex = 0;
    engine::Ref<engine::Transform> toolsObj;
    engine::Ref<engine::PaintBrush> pencil, film, eraser, spray;
    engine::Ref<engine::PaintFill> fill;
    engine::Ref<engine::Button> undoBtn, redoBtn, clearAllBtn;
    engine::Ref<engine::Slider> sizeSlider;
    engine::Ref<engine::Toggle> rotateToggle;  // on: painting; off: turning the camera

    void ChangeTool(int row);
    void ChangeColor();
    void ChangeSizer();
    void OnSelectItem(engine::SceneObject* hit);
    void BrushToolSelected(int row, bool valueChanged);
    // Every move of the palette's picker colours the tools.
    void PaletteColorChanged(engine::Color color, bool valueChanged);
    // Painting mode when the camera turns now; UnLock the other way round.
    void Lock();
    void UnLock();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine FirstShown();
    // The tool object of a code; null for any other code.
    engine::PaintTool* ToolOf(const std::string& code) const;
    const std::string* CodeAt(int row) const;
    bool started_ = false;
    PaletteSlide slide_;
};
