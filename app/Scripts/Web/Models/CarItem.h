// A chosen car as handed to the car-loading screen; in the app only, never sent or stored.
// An item without brand, series and model marks the trailing add tile of the garage lists.
#pragma once

#include <memory>
#include <string>

#include "Configs/PlanConfig.h"
#include "Web/Models/CarBrand.h"
#include "Web/Models/CarLoadedTargetView.h"
#include "Web/Models/CarStyle.h"
#include "Web/Models/CarType.h"
#include "Web/Models/PlanItem.h"

namespace Models {

struct CarItem {
    std::shared_ptr<CarBrand> Brand;
    std::shared_ptr<CarType> Type;  // its content is synced first when the car is loaded
    std::shared_ptr<CarStyle> Style;
    std::shared_ptr<PlanItem> Plan;               // none: a new plan
    std::shared_ptr<Configs::PlanConfig> Config;  // applied instead of Plan's stored record; only with Plan
    CarLoadedTargetView TargetView = CarLoadedTargetView::None;
    std::string CustomizeView;  // screen type name for CarLoadedTargetView::CustomizeView
    std::string PublicPlanId;   // copied into a new plan when Plan is none
};

}  // namespace Models
