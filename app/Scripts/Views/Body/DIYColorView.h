// The body paint screen: repaints the whole body or one part with the colours, materials and films
// the colour panel and the film panels publish on ColorHelper's colour bus. While active it turns each
// pick into colour records of the current paint target (ColorHelper::PartialId), applies them, stores
// committed ones in the plan and records undo steps on the tool bar.
#pragma once

#include <string>
#include <vector>

#include "Helper/ColorHelper.h"
#include "UIExtensions/ViewBehaviour.h"
#include "engine/Event.h"
#include "engine/RectTransform.h"
#include "engine/UI/Button.h"

class DIYColorView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(DIYColorView)

    void SerializeFields(engine::FieldVisitor& v) override;

    void Show() override;
    void Hide() override;
    void Layout(bool init) override;

    engine::Ref<engine::Button> returnBtn;
    // The part picker panel "Partial".
    engine::Ref<engine::RectTransform> partial;
    // The part of the last change applied here; empty when the screen opens.
    std::string usingPartialId;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Records a selection step when the paint target changed since the last change.
    void PartStep();
    void ApplyMaterial(const std::string& code, bool valueChanged);
    void ApplyColor(engine::Color color, engine::Color subColor, bool valueChanged, int brandId, int colorId);

    std::vector<engine::Subscription> subscriptions_;  // while enabled
};
