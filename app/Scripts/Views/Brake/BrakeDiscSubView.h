// The brake disc panel: disc products fitted on the chosen axle, the diameter stepped through the
// sizes the fitted disc is sold in (each step an undo step, so that undo and redo give the car back),
// and the thickness picked among the ones sold at that diameter.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Configs/BrakeDiscConfig.h"
#include "Views/Brake/BrakePartView.h"
#include "engine/Localization.h"
#include "engine/UI/Text.h"

class BrakeDiscSubView : public BrakePartView {
public:
    ENGINE_COMPONENT(BrakeDiscSubView)
    BrakeDiscSubView() : BrakePartView("BrakeDisc") {}
    void SerializeFields(engine::FieldVisitor& v) override;

    void ChangeProduct(const std::shared_ptr<const engine::Template>& model,
                       const Models::ProductContent* product) override;
    // The diameters of the edited axle's disc product. With fit, a disc at a diameter the product is
    // not sold in moves to the smallest one it is; without (a refresh of the panel), the disc's own
    // diameter is offered beside them and the plan is left alone.
    void UpdateSizeValues(bool fit = false);
    void UpdateThicknessValues();
    void ChangeBrakeDiscSize(int index);
    // A "−" or "+" step: the diameter at index, recorded as an undo step of the edited axle.
    void StepDiameter(int index);

    // A catalogue item's disc diameter and thickness (mm); none outside the sold range.
    static std::optional<float> DiameterOf(int itemSize);
    static std::optional<float> ThicknessOf(float itemWidth);

    engine::Ref<engine::Text> diameterLabel;
    engine::Ref<engine::SceneObject> thicknessTemplate;
    engine::Ref<engine::Button> minusSize, plusSize;
    std::vector<engine::Ref<engine::SceneObject>> thicknessObjs;
    std::vector<float> sizeValues;
    int sizeIndex = 0;
    engine::LocalizedString m_DiameterLocalized{"BrakeDiscParameter/直径"};
    std::shared_ptr<Configs::BrakeDiscConfig> frontBrakeDisc, rearBrakeDisc;

protected:
    void Start() override;
    void ShowAxleChoice() override;
    int ChosenId() const override;

private:
    Configs::BrakeDiscConfig& Disc() const;
    // The edited disc's catalogue items, over the products of every brand with its id.
    std::vector<Models::ProductItem> DiscItems() const;
    void UpdateSizeControls();
};
