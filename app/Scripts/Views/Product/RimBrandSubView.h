// The paged brand panel of the product panels: a pager of brand logo tiles, 12 a page, the last
// tile of the last page the "More" tile. A tapped tile reports its name (a brand id or "More").
// The pages are built once, from the brands of the first Init.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UIExtensions/ScrollPage.h"
#include "Web/Models/ProductBrand.h"
#include "engine/ComponentRegistry.h"
#include "engine/Tween.h"

class RimBrandSubView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(RimBrandSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    static constexpr int kPageSize = 12;

    // Only the first call builds the pages; later ones keep the brands of the first.
    void Init(const std::vector<Models::ProductBrand>& brands);
    void LoadBrandsPage(int index);

    engine::Ref<engine::SceneObject> pageTemplate;  // the page: at least 12 inactive tiles
    engine::Ref<ScrollPage> brandsPage;
    std::function<void(const std::string&)> OnSelected;
    int pageCount = 0;
    int recordCount = 0;  // the brands and the "More" tile
    int pageSize = kPageSize;
    std::vector<Models::ProductBrand> rimContents;
    bool hasBeenLoaded = false;

protected:
    void Awake() override;

private:
    void OnSelectItem(engine::SceneObject* tile);
    void MakeMoreTile(engine::SceneObject* tile) const;

    engine::Tween punch_;
};
