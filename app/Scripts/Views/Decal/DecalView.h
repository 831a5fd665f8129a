// The decal editor: pictures and shapes put on the car body where the screen centre meets it, listed
// as layers (first row = lowest layer), reordered, recoloured, twinned, mirrored, limited to parts,
// deleted, cleared, and moved, turned and scaled with handles over the selected decal.
//
// The decals belong to DecalHelper; this screen only shows them. Every edit is an undo step that names
// its layer by the layer's guid, so that undo and redo act on the right decal whatever is selected
// when they run, also after the screen was left.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Configs/DecalConfig.h"
#include "Helper/Decal.h"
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

class DecalView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(DecalView)
    void SerializeFields(engine::FieldVisitor& v) override;

    using Record = Configs::DecalConfig;
    using Records = std::vector<std::shared_ptr<Record>>;

    // A copy of the record with its own part list, as undo steps keep it.
    static std::shared_ptr<Record> Snapshot(const Record& record);
    // The orbit angles (yaw, pitch) in degrees that look at the point from outside the car.
    static engine::Vector2 AngleTowards(engine::Vector3 position);

    // A catalogue pick: a new decal where the screen centre meets the shell, or the selected decal's
    // picture replaced.
    void AddDecal(int id, std::shared_ptr<engine::Texture2D> icon, std::shared_ptr<engine::Texture2D> decalTex,
                  bool isShape, float width);
    void DeleteDecal();
    void ClearAll();
    void MoveUpDecal();
    void MoveDownDecal();
    void SetSymmetry();
    void SetMirror();
    void SwitchPartial();
    void NextView();
    // Selects the layer of the row (a child of the rows' parent) and turns the camera to it.
    void DecalSelected(engine::SceneObject* row);
    // Slides the editor's panels out while a catalogue page is open, and back.
    void HideOrShow(bool show);
    void OpenColorPanel();
    void CloseColorPanel();

    void Show() override;
    void Hide() override;
    void Return() override;
    void Layout(bool init) override;

    // --- the undoable edits, each naming its layer by guid; they keep the open editor's rows in step
    static void AddLayer(const Record& record, int index);
    static void RemoveLayer(const std::string& guid);
    static void ReplaceLayer(const std::string& guid, const Record& picture);
    static void ClearLayers();
    static void ResumeLayers(const Records& records);
    static void MoveLayer(const std::string& guid, int offset);
    static void ColorLayer(const std::string& guid, engine::Color color, engine::Color subColor);
    static void MaterialLayer(const std::string& guid, const std::string& code);
    static void TwinLayer(const std::string& guid, bool mirror);
    static void LimitLayer(const std::string& guid, bool limited);
    static void LimitPart(const std::string& guid, const std::string& part, bool on);
    static void PoseLayer(const std::string& guid, const Record& pose);
    static void RotateLayer(const std::string& guid, float angle);
    static void ScaleLayer(const std::string& guid, engine::Vector3 size);
    static void SelectLayer(const std::string& guid, bool twin);
    static void DeselectLayer();

    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::RectTransform> tools;
    engine::Ref<engine::Button> symmetry, mirror, partial, clear, deleteButton, view;
    engine::Ref<engine::RectTransform> decals;
    engine::Ref<engine::SceneObject> decalLayerTemplate;
    engine::Ref<ListItems> decalItems;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::SceneObject> decalContents;
    engine::Ref<engine::RectTransform> colorPanel;
    engine::Ref<engine::CanvasGroup> colorGroup;
    engine::Ref<engine::Button> colorReturnBtn;
    engine::Ref<engine::RectTransform> circleRect, rotateRect, scaleRect, vscaleRect;
    engine::Ref<engine::SceneObject> supportDecalsTarget;
    std::vector<engine::Ref<engine::Toggle>> supportDecals;

    std::vector<engine::Ref<engine::RawImage>> layerTexs;  // row images, parallel to DecalHelper::Decals
    engine::Ref<Decal> decalTarget;
    engine::Ref<engine::SceneObject> trunkShell;
    std::array<engine::Vector2, 5> views{{{90, 0}, {180, 0}, {270, 0}, {0, 0}, {90, 90}}};
    int viewIndex = 0;

    // --- gesture state
    engine::Ref<engine::RectTransform> lastPress;
    engine::Vector3 offset;
    float lastAngle = 0;
    engine::Vector3 lastSize, lastPosition, lastForward;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // The selected layer's guid; empty without a selection.
    static std::string SelectedGuid();
    // Runs the change on the layer of that guid, selected for it; nothing when the layer is gone.
    static void OnLayer(const std::string& guid, const std::function<void()>& change);
    // The open editor brings its rows, count, marks and tools in line with the layers.
    static void Refresh();
    static DecalView* Open();

    void SyncRows();
    void RequestThumb(const std::shared_ptr<Record>& record);
    void OnSelectDecal(Decal* decal, int index);
    void OnDeSelectDecal();
    void ShowPartList();
    void UpdatePartials();
    void UpdateToolStatus();
    // Mirror, Symmetry, Partial and Delete work on the selection: dimmed without one.
    void EnableSelectionTools(bool on);
    void BuildPartList();
    void ColorChanged(engine::Color color, engine::Color subColor, bool valueChanged);
    void MaterialChanged(const std::string& code, bool valueChanged);
    // A step that is no keyframe dropping the selection that the next edit relies on.
    void DeselectStep();

    // --- gestures (DecalViewGestures.cpp)
    void Press();
    void Drag();
    void PlaceRing();
    void TapDecal();
    void ReleaseHandle();
    void Keys();

    std::vector<engine::Subscription> subscriptions_;  // while enabled
    std::set<std::string> thumbsRequested_;            // guids whose thumbnails are on their way
    std::vector<std::string> partIds_;                 // one per part toggle
    engine::Tween ringFade_;
    ColorPanelSlide colorSlide_;
};
