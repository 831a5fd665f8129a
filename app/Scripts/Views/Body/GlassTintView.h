// The base of the window-glass and lamp-shell screens: while active it turns the colour events of
// the colour panel and the film panels into one glass record of the part being edited, applies it
// through ColorHelper's glass operations, stores committed ones in the plan's glass records and
// records undo steps on the tool bar. The screens differ in their default part, in how a panel
// colour gets its transparency and in what a material event means.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configs/ColorConfig.h"
#include "UIExtensions/ViewBehaviour.h"
#include "engine/Event.h"
#include "engine/RectTransform.h"
#include "engine/UI/Button.h"

class CustomColorSubView;

class GlassTintView : public ViewBehaviour {
public:
    void SerializeFields(engine::FieldVisitor& v) override;

    void Show() override;
    void Hide() override;
    void Layout(bool init) override;

    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::RectTransform> partial;  // the part picker panel "Partial"
    engine::Ref<CustomColorSubView> customColorView;
    std::string partialId;       // the part being edited
    std::string usingPartialId;  // the part of the last change applied; empty when the screen opens

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual std::string DefaultPart() const = 0;
    // The alpha a colour from the panel (colour id -1) takes; none keeps the colour's own.
    virtual std::optional<float> PanelAlpha() const = 0;
    // Whether the first colour on a newly picked part takes ColorHelper::CurrentMaterial.
    virtual bool TakesCurrentMaterial(int colorId) const = 0;
    // Material event: by default a material change.
    virtual void OnMaterial(const std::string& code, bool valueChanged) { ApplyMaterial(code, valueChanged); }
    // Whether Layout(true) places the picker's height (else the first show does).
    virtual bool PlacesPickerInLayout() const = 0;

    void ApplyMaterial(const std::string& code, bool valueChanged);
    void ApplyColor(engine::Color color, bool valueChanged, int brandId, int colorId);
    // The glass record of the part being edited; none (reported) when the car lacks the part.
    std::shared_ptr<Configs::ColorConfig> Record(const std::string& id) const;

private:
    void PartStep();
    void PlacePickerHeight();

    std::vector<engine::Subscription> subscriptions_;  // while enabled
};
