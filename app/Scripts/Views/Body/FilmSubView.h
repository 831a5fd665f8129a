// The brand row of a film tab, shared by the body-wrap and the window films: a zig-zag row of brand
// logos (and the "More" tile while the build has the feedback form) that opens the brand's colour
// page, a clone of the template's colour page, and the back button that returns to the row.
#pragma once

#include <string>
#include <vector>

#include "UIExtensions/ListItems.h"
#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/UI/Button.h"

class FilmColorSubView;

class FilmSubView : public engine::Behaviour {
public:
    struct Brand {
        int Id = 0;
        std::string Thumb;
    };

    void SerializeFields(engine::FieldVisitor& v) override;

    // --- set in the view template
    engine::Ref<engine::SceneObject> template_;  // the brand cell
    engine::Ref<ListItems> brandItems;
    engine::Ref<engine::SceneObject> brands;  // the brands page
    engine::Ref<engine::SceneObject> colors;  // the inactive colour page, cloned per brand
    engine::Ref<engine::Button> returnBtn;

    // --- run-time state
    engine::Ref<engine::SceneObject> colorsInstance;
    bool animating = false;  // a page transition runs; taps wait

protected:
    void Start() override;
    void OnDestroy() override;

    virtual std::vector<Brand> Brands() const = 0;
    // The subject of the feedback form that "More" opens.
    virtual std::string MoreSubject() const = 0;

private:
    void BrandStep(engine::SceneObject* cell);
    void OpenBrand(int brandId);
    void BackStep();
};
