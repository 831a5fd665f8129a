// The lighting screen: the car's light parts, the sub-parts their lamps bring, the lamps each
// sub-part offers and the glow colours of the chosen lamp, with the lights switched on while editing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Models/LightSetting.h"
#include "Models/Optional.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Views/Product/ProductDetailView.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/Toggle.h"

class LightingView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(LightingView)
    void SerializeFields(engine::FieldVisitor& v) override;

    void Show() override;
    void Hide() override;
    void Return() override;
    void Layout(bool init) override;

    // --- the actions of undo steps (none pushes a step)
    void SelectPartial(const ::Optional* part);
    void ReturnPartial(const ::Optional* part);
    void SelectSubPart(int index);
    // The lamp at that index, in the colour of that palette index (-1: the light's default).
    void ChangeOptionalStep(int index, int colorId);
    void SelectColor(int index);

    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::SceneObject> partialTemplate;
    engine::Ref<engine::SceneObject> subPartsTemplate;
    engine::Ref<engine::SceneObject> subPartItemsTemplate;
    engine::Ref<ListItems> partialItems;
    engine::Ref<engine::RectTransform> colorsRect;
    engine::Ref<engine::RectTransform> bottomRect;
    engine::Ref<engine::RectTransform> bottomBG;
    engine::Ref<engine::RectTransform> subPartsRect;
    engine::Ref<engine::RectTransform> partialRect;
    engine::Ref<engine::Button> partialsReturnBtn;
    std::vector<engine::Ref<engine::Toggle>> subParts;
    int subPart = -1;
    std::vector<engine::Ref<engine::Toggle>> colorToggles;
    int colorIndex = -1;
    bool undoRedoStep = false;
    engine::Ref<engine::SceneObject> brandsInstance;
    engine::Ref<engine::RectTransform> selectRect;
    engine::Ref<ProductDetailView> detailView;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPartialSelected(engine::SceneObject* item);
    void UpdateSubPartials();
    void OnSubPartToggled(int index, bool isOn);
    void OnSelectSubPart(const ::Optional* sub, bool isOn);
    void InitOptionalBrands();
    void SelectBrand(int index, int colorId);
    void OnBrandSelected(engine::SceneObject* item);
    void ChangeOptional(int index, engine::Transform* item);
    void InitColors(int colorId);
    void OnColorToggled(const std::string& lightId, engine::Color color, int index, bool isOn);
    void OnSelectColor(const LightSetting& light, engine::Color color, int index);
    void SetOtherTip(int count);
    void ReturnFromSubParts();
    void RemoveCard();
    void DestroySubPartItems(engine::SceneObject* panel);
    // Switches the toggle on as the screen's own change: its handler pushes no step.
    void SwitchOnQuietly(engine::Toggle* toggle);
    void PushStep(int from, int to, void (LightingView::*action)(int));
    void PushLampStep(int index);
    void PushPartialStep(const ::Optional* part, bool opening);
    const std::vector<std::string>& Codes() const;
    float SubPartsShownX() const;
    void SlideSubParts(float x, float delay);
    void SlideBottom(float y, float delay, std::function<void()> done = {});

    engine::Tween& Transition(engine::Tween tween);
    bool Busy();

    engine::Ref<engine::Transform> kitRootParent_;
    std::vector<engine::Tween> transitions_;
    // The sub-parts listed, in toggle order.
    std::vector<const ::Optional*> subOptionals_;
};
