// Factory mode's paint panel: a toggle per part group of the model and, for the chosen group, its
// colour panel (FactoryColorSubView). The colours and materials that panel publishes on ColorHelper's
// colour events are put on the group's parts and into the plan; the first group counts as the body,
// whose picks also go into the plan's BodyColor.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Configs/ColorConfig.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "Helper/ColorHelper.h"

class FactoryColorView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(FactoryColorView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // Shows the colour panel of a group, made on first use.
    void ChangePart(const std::string& code);
    void OnColorChange(engine::Color color, engine::Color subColor);
    void OnMaterialChange(const std::string& code, bool valueChanged);

    engine::Ref<engine::SceneObject> partTemplate;      // a part-group toggle with a text
    engine::Ref<engine::SceneObject> categoryTemplate;  // a colour panel (FactoryColorSubView)
    std::map<std::string, engine::Ref<engine::SceneObject>> categorys;
    engine::Ref<engine::SceneObject> selectedCategory;
    ColorHelper::Records colorConfigs;
    bool bodyPart = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SceneObject* MakePanel(const std::string& code);

    engine::Subscription colorChanged, materialChanged;
};
