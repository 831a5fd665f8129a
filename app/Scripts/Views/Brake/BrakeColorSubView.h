// The brake colour page: the calipers or the disc closures of the chosen axle take the material and
// colours of the page's colour panel. Every committed colour or material, and every switch between
// calipers and closures, is one undo step; palette drags and drum previews only repaint.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Configs/ColorConfig.h"
#include "UIExtensions/ViewBehaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Render/Material.h"
#include "engine/UI/Toggle.h"

class ScrollRadio;

class BrakeColorSubView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(BrakeColorSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    void ColorChanged(engine::Color color, engine::Color subColor) { ColorChanged(color, subColor, true); }
    void ColorChanged(engine::Color color, engine::Color subColor, bool valueChanged);
    void MaterialChanged(const std::string& materialCode, bool valueChanged);
    // Centres the drum on the edited record's material (row 0 when it has none listed).
    void UpdateMatIndex();

    engine::Ref<engine::Toggle> frontWheelToggle, rearWheelToggle;
    engine::Ref<engine::Toggle> caliperColorToggle, closureColorToggle;
    engine::Ref<ScrollRadio> materials;  // the colour panel's drum, its rows named by material codes
    std::vector<std::string> materialCodes;
    bool undoRedoStep = false;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Record = std::shared_ptr<Configs::ColorConfig>;
    // What a step edits: the axle and the part kind at the time it was made.
    struct Target {
        bool front = true;
        bool caliper = true;
    };
    Target Edited() const;
    // The record a change edits; made from the parts' colour (and stored) when the axle has none.
    static Record EditedRecord(Target target);
    // The axle's stored record, or none.
    static Record StoredRecord(Target target);
    // A record without material goes back to the default rim material, so that undo puts a real one back.
    static void ReturnableMaterial(Configs::ColorConfig& before);
    // Paints the target's parts with the record and stores it in the plan; with material, the
    // record's material too.
    static void Apply(Target target, const Record& record, bool material);
    // The parts' materials before a change: what undoing it puts back while the same parts are fitted.
    struct PartsLook {
        std::vector<std::pair<engine::Ref<engine::SceneObject>, std::vector<std::shared_ptr<engine::Material>>>> parts;
    };
    static std::shared_ptr<PartsLook> LookOf(const Record& record);
    // The look back on the parts, and the record (none: the axle had none) back in the plan.
    static void Restore(Target target, const PartsLook& look, const Record& before);
    // before is the record undo gives back, recorded whether the axle had one; look the parts' materials.
    void PushStep(Target target, Record before, Record after, bool material, std::shared_ptr<PartsLook> look,
                  bool recorded);
    void PartToggled(bool caliper);
    std::string DrumCode() const;

    std::vector<engine::Subscription> subscriptions_;  // while enabled
    bool started_ = false;
};
