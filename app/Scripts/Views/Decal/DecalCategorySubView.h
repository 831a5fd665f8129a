// The decal catalogue's category bar: one tile per catalogue category of one kind (1 shapes,
// 2 patterns, 3 tyre lettering). A tap opens the category's page panel over the host screen, a
// second tap, a pick, a press outside or a tab switch closes it.
#pragma once

#include <vector>

#include "Views/Decal/DecalSubView.h"
#include "Web/Models/DecalCategory.h"
#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

class DecalCategorySubView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(DecalCategorySubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // The categories a bar of that kind lists, in catalogue order.
    static std::vector<Models::DecalCategory> CategoriesOf(const std::vector<Models::DecalCategory>& all, int kind);

    void OnSelectItem(engine::SceneObject* tile);
    // Opens the category, switches to it, or closes it when it is the open one.
    void SelectDecalCategory(int id);
    void TypeChanged();

    int type = 1;
    engine::Ref<engine::SceneObject> tileTemplate;
    engine::Ref<engine::RectTransform> selectRect;
    engine::Ref<DecalSubView> decalSubView;
    int categoryId = -1;
    std::vector<Models::DecalCategory> decalCategorys;

protected:
    void Start() override;
    void Update() override;

private:
    void Close();
    void HostPanels(bool show);

    engine::Ref<engine::Transform> parent;
    engine::Tween frameTween, panelTween;
};
