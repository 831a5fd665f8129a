// Factory mode's rim strip: a tile per factory rim of the model; a tap shows the rim's name, colour
// and sizes, downloads its bundle (the loading frames play on the tile meanwhile) and fits it on both
// axles at its sizes. The rim tapped last is the one that ends on the car and in the plan.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "Helper/BundleHelper.h"
#include "UIExtensions/ListItems.h"
#include "Web/Models/OriginalRim.h"

class FactoryRimSubView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(FactoryRimSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    void RimSelected(engine::SceneObject* tile);
    engine::Routine LoadRim(Models::OriginalRim rim, engine::Ref<engine::RawImage> thumbnail);
    // The plan's rim product for a factory rim: 0 for the model's own rim, else the rim's id.
    static int PlanRimId(const Models::OriginalRim& rim);

    engine::Ref<engine::SceneObject> template_;  // a rim tile with a raw image for its picture
    engine::Ref<engine::RectTransform> selectRect;
    engine::Ref<ListItems> rimItems;
    std::vector<Models::OriginalRim> rims;
    engine::Ref<engine::Text> rimName;
    std::shared_ptr<BundleHelper> bundleHelper;  // the rim chosen last

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float pitch = 0;
};
