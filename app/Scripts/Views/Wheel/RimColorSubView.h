// The custom colour page of the rim screen: one material and colour for each colourable part ("19_"
// and its number) of the rims of the edited axle. The part comes from the part toggles or a tap on
// the rim; material and colour come from the shared colour panel through ColorHelper's events.
// Every committed change is an undo step; "Sync" copies the edited axle's wheels onto the other.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configs/ColorConfig.h"
#include "UIExtensions/ViewBehaviour.h"
#include "engine/Event.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Render/Renderer.h"
#include "engine/Routine.h"
#include "engine/UI/Button.h"
#include "Utility/SceneTap.h"
#include "engine/UI/Toggle.h"

class ScrollRadio;

class RimColorSubView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(RimColorSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    using ColorRecord = std::shared_ptr<Configs::ColorConfig>;
    using ColorRecords = std::vector<ColorRecord>;

    // --- set in the view template
    engine::Ref<engine::Toggle> frontWheelToggle;
    engine::Ref<engine::Toggle> rearWheelToggle;
    engine::Ref<ScrollRadio> materials;
    engine::Ref<engine::SceneObject> partTemplate;
    engine::Ref<engine::RectTransform> partTip;

    // --- run-time state
    std::vector<std::string> materialCodes;
    int partIndex = -1;
    bool undoRedoStep = false;
    std::vector<engine::Ref<engine::Toggle>> partToggles;
    engine::LocalizedString m_ZhuTiLocalized{"TireParameter/主体"};
    engine::LocalizedString m_FuBuLocalized{"TireParameter/副部"};

    void ColorChanged(engine::Color color, engine::Color subColor) { ColorChanged(color, subColor, true); }
    void ColorChanged(engine::Color color, engine::Color subColor, bool valueChanged);
    void MaterialChanged(const std::string& code, bool valueChanged);
    void OnSelectPartial(int index);
    // The undo and redo action of a part choice.
    void SelectPartial(int index);
    void UpdateMatIndex();
    void UpdatePartials();
    void partTipControl(int count);
    void AddRimCollider(const ColorRecords& records);
    void RemoveRimCollider(const ColorRecords& records);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Front() const { return frontWheelToggle && frontWheelToggle->IsOn(); }
    // The edited axle's records as the plan holds them, or as they would be built (nothing stored).
    static ColorRecords ShownRecords(bool front);
    // The edited part's record, made in the plan when the axle had none; null when the rim has no part.
    ColorRecord EditedRecord() const;
    std::string DrumCode() const;
    // The edited part as a step leaves it: its record and, for the step's source, the look its rims had and
    // the axle's colour state, put back as they were on undo.
    struct Paint {
        Configs::ColorConfig record;
        std::vector<std::pair<engine::Ref<engine::Renderer>, std::shared_ptr<engine::Material>>> looks;
        bool hadRecords = true;
        int rimColorId = 0;
    };
    // hadRecords: the axle held its records before the edited one was made.
    Paint Before(const ColorRecord& record, bool hadRecords) const;
    static void Apply(bool front, bool materialStep, const Paint& paint);
    void PushStep(Paint before, const ColorRecord& after, bool materialStep) const;
    // A change of the edited part: its record, the step's source and the record as changed.
    struct Edit {
        ColorRecord record;
        Paint before;
        ColorRecord after;
    };
    std::optional<Edit> BeginEdit() const;
    // Records the change as an undo step and applies it to the car and the plan.
    void Commit(Edit& edit, bool materialStep) const;
    void OnTap();
    void Sync(engine::Button* button);

    engine::Routine ShowParts();

    SceneTap tap_;
    bool collidersAdded_ = false;
    std::vector<engine::Subscription> subscriptions_;
};
