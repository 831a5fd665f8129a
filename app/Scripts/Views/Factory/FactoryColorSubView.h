// One colour panel of factory mode: a drum of the group's factory colour categories and a row of the
// centred category's swatches. A tapped swatch publishes its category's material (when the category
// changed since the last pick) and then its colours on ColorHelper's colour events.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/ScrollRadio.h"
#include "Web/Models/ColorCategory.h"

class FactoryColorSubView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(FactoryColorSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    void CategorySelected(int index, bool valueChanged);
    void ColorSelected(engine::SceneObject* swatch);

    // A colour text of one or two "#" colours: the main colour and the second (the main one again
    // when there is no second).
    static std::pair<engine::Color, engine::Color> ParseColors(const std::string& text);

    engine::Ref<ScrollRadio> categorys;
    engine::Ref<engine::SceneObject> colorTemplate;  // an image with a child "Stroke"
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> colorObjs;
    engine::Ref<ListItems> colorItems;
    std::string selectedTex, unSelectedTex;  // sprites of the "Stroke" image
    engine::Ref<engine::Text> colorName;
    engine::Ref<engine::SceneObject> colorSelected;
    std::vector<Models::OriginalColor> colors;
    std::vector<Models::ColorCategory> colorCategorys;
    int categoryIndex = -1;
    int usingCategoryIndex = -1;

protected:
    void Start() override;

private:
    void FadeIn(const std::vector<engine::Ref<engine::SceneObject>>& swatches);
};
