// The tyre lettering editor of the wheel add-ons screen: the edited axle's lettering layers as rows,
// lettering picked in the catalogue added or swapped in, layers deleted, cleared, recoloured, given
// another material, turned by a ring over the sidewall or the arrow keys, the camera framed on the
// axle, and the lettering copied to the other axle.
//
// The layers belong to TireWordHelper; rows, ring and colour panel follow its selection. Every edit
// is an undo step; steps that act on "the selected layer" act on the one selected when they replay.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Configs/TireWordConfig.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Views/Common/ColorPanelSlide.h"
#include "engine/Event.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

namespace engine {
class Texture2D;
}

class TireWordSubView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(TireWordSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    using Record = Configs::TireWordConfig;
    using Records = std::vector<Record>;

    // The pointer angle round the wheel centre c, counter-clockwise from straight up, 0 up to 360.
    static float AngleAround(engine::Vector2 c, engine::Vector2 pointer);

    // A lettering picture from the catalogue: a new layer, or the selected layer's picture swapped.
    void CreateDecal(int id, std::shared_ptr<engine::Texture2D> icon, std::shared_ptr<engine::Texture2D> texture);
    // Slides the editor's panels out while a catalogue page is open (false), and back (true).
    void HideOrShow(bool show);
    void DeleteDecal();
    void ClearAll();
    void NextView();
    void DecalSelected(engine::SceneObject* row);
    void OpenColorPanel();
    void CloseColorPanel();
    void SwitchWheel();

    void Show() override;
    void Hide() override;

    // --- set in the view template
    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::RectTransform> decals;
    engine::Ref<engine::RectTransform> tools;
    engine::Ref<engine::Button> colorReturnBtn;
    engine::Ref<engine::CanvasGroup> colorGroup;
    engine::Ref<engine::SceneObject> decalContents;
    engine::Ref<engine::SceneObject> decalLayerTemplate;
    engine::Ref<ListItems> decalItems;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Toggle> frontWheelToggle, rearWheelToggle;
    engine::Ref<engine::RectTransform> circleRect;
    engine::Ref<engine::Button> syncBtn;

    // --- run-time state
    bool hitCircle = false;
    std::shared_ptr<Record> tireWordTarget;
    engine::Vector3 tireWordPoint;
    engine::Ref<engine::RawImage> layerImage;
    std::vector<engine::Ref<engine::RawImage>> layerTexs;  // by layer index; null for a layer with no row
    engine::Ref<engine::Button> clear, deleteButton, view;
    int viewIndex = 0;
    std::array<engine::Vector2, 4> views{{{270, 0}, {270, 0}, {90, 0}, {90, 0}}};

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // --- the undoable edits
    void AddDecal(const Record& record);
    void InsertDecal(const Record& record, int index);
    void RemoveDecal();
    void ReplaceDecal(const Record& record);
    void ClearDecals();
    void ResumDecals(const Records& records);
    void ChangeColor(const std::array<engine::Color, 2>& colors);
    void TurnTo(float angle);
    void SwitchAxle(bool front, bool on);

    // --- rows
    void InitLayer(size_t index);
    engine::RawImage* NewRow(const Record& record);
    void PlaceRows();
    void UpdateCount();

    // --- selection
    void OnSelectDecal(int index);
    void OnDeSelectDecal();
    // Drops the selection with a step that is no keyframe, so that undo selects the layer again.
    void DeselectStep();
    void AxleToggled(bool front, bool on);
    bool Front() const { return !frontWheelToggle || frontWheelToggle->IsOn(); }
    int FirstWheel() const { return Front() ? 0 : 2; }
    void FrameAxle(bool front);
    void UpdatePoint();

    // --- colour panel
    void ColorChanged(engine::Color color, engine::Color subColor, bool valueChanged);
    void MaterialChanged(const std::string& code, bool valueChanged);

    // --- pointer, ring and keys (TireWordSubViewGestures.cpp)
    void Press();
    void Turn();
    void PlaceRing();
    void Keys();
    // One keyframe for a finished turn, from the angle at its start.
    void TurnStep(float from);

    std::vector<engine::Subscription> subscriptions_;  // while enabled
    engine::Tween ringFade_;
    ColorPanelSlide colorSlide_;
    float turnFrom_ = 0;
    bool turning_ = false;
};
