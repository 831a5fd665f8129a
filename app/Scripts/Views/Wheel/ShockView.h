// The suspension screen: a row of suspension products (its first tile the factory suspension) with
// the product card, the ride-height handles in the 3D scene (ShockSubView), and the spacer and camber
// sliders of both axles. Every product choice, handle drag and slider move is one undo step.
#pragma once

#include <memory>
#include <vector>

#include "Models/CarSettingProfile.h"
#include "UIExtensions/UCSlider.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/Shock.h"
#include "engine/RectTransform.h"
#include "engine/UI/Button.h"

class ListItems;
class ProductDetailView;
class ShockSubView;
class TabControl;

class ShockView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(ShockView)
    void SerializeFields(engine::FieldVisitor& v) override;

    void Show() override;
    void Hide() override;
    void Return() override;
    void Layout(bool init) override;

    // Shows product index (-1: the factory suspension) and maps the handles to it; with resetHeight
    // both axles go to its ride height and the plan names it.
    void SelectItem(int index, bool resetHeight);
    void OnSelectItem(engine::SceneObject* tile);

    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::SceneObject> template_;
    engine::Ref<ListItems> shockItems;
    engine::Ref<engine::RectTransform> selectRect;
    engine::Ref<engine::RectTransform> parameterReset;
    engine::Ref<ProductDetailView> detailView;
    std::unique_ptr<UCSlider> frontWheelSpacing, frontWheelDipAngle, rearWheelSpacing, rearWheelDipAngle;
    int index = -1;
    engine::Ref<ShockSubView> shockSubView;
    std::vector<Models::Shock> shocks;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    TabControl* Tabs() const;
    void FillRow();
    void CreateSliders();
    void SpacerChanged(bool front, float value);
    void CamberChanged(bool front, float value);
    static CarShock ShockOf(const Models::Shock& product);
};
