/*
 * Drives the free-hand paint tools: the centred row of the tool drum picks a tool object, which is
 * switched on and given the current colour and size. Awake finds the tools and reads the drum's
 * row names; FirstShown then wires the controls and selects the starting tool. mainColor and
 * mainSize outlast a change of tool, so the next tool can take them over. Changing tool, colour or
 * size, and undo, redo and clear, go through Lock first, which brings the panel back to painting
 * mode.
 */
#include "Views/Body/P3dCustomColorSubView.h"

#include <random>

#include "Helper/CameraHelper.h"
#include "Helper/P3dColorHelper.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/ScrollRadio.h"
#include "Views/Body/PaletteSubView.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/UI/ScrollRect.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(P3dCustomColorSubView)

namespace {
// The spray's stamp: droplets scattered over a disc, thicker towards its middle.
std::shared_ptr<Texture2D> SprayShape() {
    constexpr int kSize = 64;
    auto shape = std::make_shared<Texture2D>(kSize, kSize);
    // The fixed seed gives the same droplet pattern on each call.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < 700; ++i) {
        // The radius comes to sqrt(u) * v with both draws in 0 to 1. The second factor pulls
        // droplets inwards: the mean radius is about 0.33, where sqrt(u) alone would give 0.67.
        const float radius = 0.5f * std::sqrt(unit(random)) * unit(random) * 2, angle = unit(random) * 6.2831853f;
        // A radius of 0.3 at angle 0 lands on (0.5 + 0.285) * 64, pixel 50. A radius of 0.8 gives
        // pixel 80, beyond the texture, and the range check below drops it.
        const int x = static_cast<int>((0.5f + radius * std::cos(angle) * 0.95f) * kSize);
        const int y = static_cast<int>((0.5f + radius * std::sin(angle) * 0.95f) * kSize);
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) shape->SetPixel(x, y, Color::White());
    }
    return shape;
}
}  // namespace

void P3dCustomColorSubView::SerializeFields(FieldVisitor& v) {
    v("colors", colors);
    v("brushTool", brushTool);
    marks.SerializeFields(v);
    v("paletteBtn", paletteBtn);
    v("retractBtn", retractBtn);
    v("palette", palette);
    v("paletteSubView", paletteSubView);
}

// --- lifecycle

void P3dCustomColorSubView::Awake() {
    toolsObj = GetTransform()->Find<Transform>("Tools", Lookup::Optional);
    auto brush = [this](const char* name) {
        return toolsObj ? toolsObj->Find<PaintBrush>(name, Lookup::Optional) : nullptr;
    };
    pencil = brush("Pencil");
    film = brush("Film");
    eraser = brush("Eraser");
    spray = brush("Spray");
    if (spray) spray->shape = SprayShape();
    if (toolsObj) fill = toolsObj->Find<PaintFill>("Fill", Lookup::Optional);
    for (const char* code : {"Pencil", "Film", "Spray", "Fill", "Eraser"})
        if (PaintTool* tool = ToolOf(code)) tool->camera = CameraHelper::Main;
    // Row names are collected in child order and inactive rows are left out, so they take up no
    // index. A row number from the drum is looked up in this list by CodeAt.
    if (ScrollRect* view = brushTool ? brushTool->Get<ScrollRect>() : nullptr; view && view->content)
        for (int i = 0; i < view->content->ChildCount(); ++i)
            if (SceneObject* row = view->content->GetChild(i)->GetSceneObject(); row->ActiveSelf())
                brushToolCodes.push_back(row->Name());
}

void P3dCustomColorSubView::Start() { StartCoroutine(FirstShown()); }

void P3dCustomColorSubView::OnEnable() {
    // Before FirstShown has read the slider and wired the controls there is nothing to restore. On
    // later enables this puts the current tool back and, through Lock, returns to painting mode.
    if (started_) ChangeTool(currentCenterIndex);
}

// Leaves the camera free to turn once the panel is gone.
void P3dCustomColorSubView::OnDisable() { UnLock(); }

void P3dCustomColorSubView::OnDestroy() { P3dColorHelper::Save(); }

void P3dCustomColorSubView::OnApplicationPause(bool paused) {
    if (paused) P3dColorHelper::Write();
}

void P3dCustomColorSubView::OnApplicationQuit() { P3dColorHelper::Write(); }

Routine P3dCustomColorSubView::FirstShown() {
    P3dColorHelper::AddPaintableComponents();
    if (colors) colors->OnSelectItem.Subscribe([this](SceneObject* hit) { OnSelectItem(hit); });
    if (paletteSubView)
        paletteSubView->OnValueChanged.Subscribe(
            [this](Color color, bool changed) { PaletteColorChanged(color, changed); });
    if (paletteBtn)
        paletteBtn->onClick.Subscribe([this] {
            marks.Unmark(selectedImage);
            slide_.Slide(palette, true);
        });
    if (retractBtn) retractBtn->onClick.Subscribe([this] { slide_.Slide(palette, false); });
    rotateToggle = GetTransform()->Find<Toggle>("OtherTool/Rotate", Lookup::Optional);
    if (rotateToggle) {
        rotateToggle->onValueChanged.Subscribe([this](bool isOn) {
            // The toggle means painting, so its value is inverted for the camera: on holds the
            // camera and shows the tools, off does the reverse.
            P3dColorHelper::RotateSwitch(!isOn);
            if (toolsObj) toolsObj->GetSceneObject()->SetActive(isOn);
        });
        rotateToggle->SetIsOn(true);
        P3dColorHelper::RotateSwitch(false);  // also when the template had it on already
    }
    auto button = [this](const char* path) { return GetTransform()->Find<Button>(path, Lookup::Optional); };
    undoBtn = button("OtherTool/Undo");
    redoBtn = button("OtherTool/Redo");
    clearAllBtn = button("OtherTool/ClearAll");
    if (undoBtn)
        undoBtn->onClick.Subscribe([this] {
            Lock();
            P3dColorHelper::Undo();
        });
    if (redoBtn)
        redoBtn->onClick.Subscribe([this] {
            Lock();
            P3dColorHelper::Redo();
        });
    if (clearAllBtn)
        clearAllBtn->onClick.Subscribe([this] {
            Lock();
            P3dColorHelper::ClearAll();
            // ClearAll can leave nothing to undo or redo, so both buttons are set in either
            // direction here; Update can only switch them on.
            if (undoBtn) undoBtn->interactable = P3dColorHelper::CanUndo();
            if (redoBtn) redoBtn->interactable = P3dColorHelper::CanRedo();
        });
    sizeSlider = GetTransform()->Find<Slider>("OtherTool/Size", Lookup::Optional);
    if (sizeSlider) {
        // The slider's template value becomes the starting size, replacing the default of
        // mainSize, before the handler is attached.
        mainSize = sizeSlider->GetValue();
        ChangeSizer();
        sizeSlider->onValueChanged.Subscribe([this](float value) {
            Lock();
            mainSize = value;
            ChangeSizer();
        });
    }
    started_ = true;
    ChangeTool(currentCenterIndex);
    // The drum is listened to from the next frame on, so a row it centres while being set up does
    // not change the tool.
    co_await NextFrame();
    if (brushTool) brushTool->OnCenter.Subscribe([this](int row, bool changed) { BrushToolSelected(row, changed); });
}

void P3dCustomColorSubView::Update() {
    if (undoBtn && !undoBtn->interactable && P3dColorHelper::CanUndo()) undoBtn->interactable = true;
    if (redoBtn && !redoBtn->interactable && P3dColorHelper::CanRedo()) redoBtn->interactable = true;
}

// --- tools

const std::string* P3dCustomColorSubView::CodeAt(int row) const {
    return row >= 0 && row < static_cast<int>(brushToolCodes.size()) ? &brushToolCodes[static_cast<size_t>(row)]
                                                                     : nullptr;
}

PaintTool* P3dCustomColorSubView::ToolOf(const std::string& code) const {
    if (code == "Pencil") return pencil.Get();
    if (code == "Film") return film.Get();
    if (code == "Spray") return spray.Get();
    if (code == "Fill") return fill.Get();
    if (code == "Eraser") return eraser.Get();
    return nullptr;
}

// The old tool is switched off before the new one is switched on. The order matters when both are
// the same row, as in the first call with row 0: the tool ends up active. A row without a tool
// leaves the old one off and nothing in its place.
void P3dCustomColorSubView::ChangeTool(int row) {
    Lock();
    lastCenterIndex = currentCenterIndex;
    currentCenterIndex = row;
    if (const std::string* last = CodeAt(lastCenterIndex))
        if (PaintTool* tool = ToolOf(*last)) tool->GetSceneObject()->SetActive(false);
    const std::string* code = CodeAt(currentCenterIndex);
    PaintTool* tool = code ? ToolOf(*code) : nullptr;
    if (!tool) return;
    tool->GetSceneObject()->SetActive(true);
    // The eraser has no colour to take, and its radius stays as it was until the size slider moves
    // while it is selected.
    if (*code == "Eraser") return;
    ChangeColor();
    ChangeSizer();
}

// While the eraser is selected the colour just waits in mainColor; ChangeTool hands it to the next
// tool that paints.
void P3dCustomColorSubView::ChangeColor() {
    Lock();
    const std::string* code = CodeAt(currentCenterIndex);
    PaintTool* tool = code && *code != "Eraser" ? ToolOf(*code) : nullptr;
    if (tool) tool->color = mainColor;
}

void P3dCustomColorSubView::ChangeSizer() {
    Lock();
    const std::string* code = CodeAt(currentCenterIndex);
    if (!code) return;
    if (*code == "Fill") {
        // Fill has no radius, so the slider's position serves as its opacity: on a range of 0.1 to
        // 0.5, size 0.3 gives 0.5. The range check prevents a division by zero.
        if (fill && sizeSlider && sizeSlider->MaxValue() > sizeSlider->MinValue())
            fill->opacity = (mainSize - sizeSlider->MinValue()) / (sizeSlider->MaxValue() - sizeSlider->MinValue());
        return;
    }
    // The cast gives null for a missing tool or one that is no brush, and the size then stays in
    // mainSize alone.
    if (auto* brush = dynamic_cast<PaintBrush*>(ToolOf(*code))) brush->radius = mainSize;
}

void P3dCustomColorSubView::BrushToolSelected(int row, bool) { ChangeTool(row); }

// A hit that yields no swatch leaves colour, mark and palette alone. Otherwise an open palette
// slides away and the swatch's image colour becomes the paint colour.
void P3dCustomColorSubView::OnSelectItem(SceneObject* hit) {
    SceneObject* swatch = colors ? marks.Mark(*colors, hit, selectedImage) : nullptr;
    if (!swatch) return;
    if (PaletteSlide::IsShown(palette)) slide_.Slide(palette, false);
    if (auto* image = swatch->Get<Image>()) mainColor = image->color;
    ChangeColor();
}

void P3dCustomColorSubView::PaletteColorChanged(Color color, bool) {
    mainColor = color;
    ChangeColor();
}

// --- painting and turning

void P3dCustomColorSubView::Lock() {
    // Setting the toggle raises its handler, which does the actual switch of camera and tools. The
    // CanRotate test makes repeated calls harmless, as when ChangeTool, ChangeColor and
    // ChangeSizer each lock in turn.
    if (P3dColorHelper::CanRotate() && rotateToggle) rotateToggle->SetIsOn(true);
}

void P3dCustomColorSubView::UnLock() {
    if (!P3dColorHelper::CanRotate() && rotateToggle) rotateToggle->SetIsOn(false);
}
