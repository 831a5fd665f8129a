// The nut page of the wheel add-ons screen: catalogue nuts and nut colours put on chosen nut holes of
// the rims of one axle. The holes are a row of toggles; a product or colour applies to every hole whose
// toggle is on. Tapping a nut on the car selects it with every hole that carries the same nut. "Reset"
// puts the factory nut back on the selected holes, "All" selects every hole, "Sync" copies the axle's
// nuts onto the other axle. Product and colour choices replay, on undo and redo, on the holes and axle
// they were made on.
#pragma once

#include <optional>
#include <vector>

#include "Configs/NutConfig.h"
#include "Views/Product/ProductContentView.h"
#include "Utility/SceneTap.h"
#include "engine/UI/Toggle.h"

class RimNutSubView : public ProductContentView {
public:
    ENGINE_COMPONENT(RimNutSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    using NutRecords = std::vector<std::shared_ptr<Configs::NutConfig>>;

    // --- set in the view template
    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::Transform> frontPartRoot;
    engine::Ref<engine::Transform> rearPartRoot;
    engine::Ref<engine::Toggle> frontWheelToggle;
    engine::Ref<engine::Toggle> rearWheelToggle;

    // --- run-time state
    std::vector<engine::Ref<engine::Toggle>> frontPartToggles;
    std::vector<engine::Ref<engine::Toggle>> rearPartToggles;
    bool frontWheelSelected = true;

    void ChangeColor(const Models::ProductColor& color) override;
    void ChangeProduct(const std::shared_ptr<const engine::Template>& model,
                       const Models::ProductContent* product) override;
    void HideOrShowBrand(bool show) override;

    void InitProductDetailView();
    // The axle chosen by a tap on one of its nuts: the holes with the same nut as hole index selected.
    void ActiveDetailView(engine::Toggle* axleToggle, const NutRecords& records,
                          const std::vector<engine::Ref<engine::Toggle>>& toggles, int index);
    void ResetToOriginal(NutRecords& records, const std::vector<int>& indexs, bool front);
    void TabChanged(engine::Transform* previous, engine::Transform* selected);
    std::vector<int> GetFrontNutIndexs() const { return Selected(frontPartToggles); }
    std::vector<int> GetRearNutIndexs() const { return Selected(rearPartToggles); }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void PushStep(int fromProduct, int fromColor, int toProduct, int toColor, bool colorStep) override;

private:
    // Where a choice lands: the axle and holes selected now, or those of the step being replayed.
    struct Target {
        bool front = true;
        std::vector<int> holes;
    };
    Target CurrentTarget() const;
    static std::vector<int> Selected(const std::vector<engine::Ref<engine::Toggle>>& toggles);
    static NutRecords& Records(bool front);
    static std::shared_ptr<Configs::NutConfig> RecordAt(NutRecords& records, int hole, bool create);
    void InitNutHoleToggles(bool front);
    void ShowHoleRoots(bool front);
    void Flash(bool front, int hole) const;
    void OnTap();
    void Reset();
    void SelectAll();
    void Sync();
    void AxleChosen(bool front);

    std::optional<Target> replay_;
    SceneTap tap_;
};
