/*
 * Adapts the base hub by replacing two of its hooks, the gating rule and the button wiring;
 * start-up, sliding, folding and layout are inherited. Neither override calls the base version, so
 * an entry added to the base wiring does not appear here by itself.
 */
#include "Views/Customize/P3dDiyCarView.h"

#include <algorithm>

#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(P3dDiyCarView)

void P3dDiyCarView::GateMenus(std::vector<FuncAuthority>& records) const {
    // Missing series content counts as having no interior kits. Exterior and exhaust need no
    // gating here, since WireButtons hides their buttons outright.
    if (ConfigHelper::CarTypeContent() && !ConfigHelper::CarTypeContent()->InteriorKits.empty()) return;
    const auto interior =
        std::find_if(records.begin(), records.end(), [](const FuncAuthority& r) { return r.Name == "内饰"; });
    if (interior != records.end()) interior->Enable = false;
}

void P3dDiyCarView::WireButtons() {
    for (Button* never : {Recommend.Get(), Exterior.Get(), Exhaust.Get()})
        if (never) never->GetSceneObject()->SetActive(false);
    if (returnBtn)
        returnBtn->onClick.Subscribe([this] {
            Ref<P3dDiyCarView> hub(this);  // the prompt may outlive the hub
            PlanHelper::SaveAndExit([hub] {
                // Return is inherited and leads to CloseView, which runs only if the hub still
                // exists when the prompt calls back.
                if (hub) hub->Return();
            });
        });
    OpenOnClick(CarBody, "P3dDiyColorView");
    OpenOnClick(CarWindow, "WindowGlassView");
    OpenOnClick(LampShell, "LampShellView");
    OpenOnClick(Decal, "DecalView");
    OpenOnClick(Light, "LightingView");
    OpenOnClick(Rim, "RimView");
    OpenOnClick(Tire, "TireView");
    OpenOnClick(AddOns, "WheelAddOnsView");
    OpenOnClick(Interior, "InteriorView");
    OpenOnClick(Suspension, "ShockView");
    OpenOnClick(Brake, "BrakeView");  // DrivingForce does nothing when tapped
    // ExteriorSub is left out because its group button was hidden above.
    for (auto [button, list] :
         {std::pair<Button*, SceneObject*>{Color, ColorSub}, {Wheel, WheelSub}, {Performance, PerformanceSub}})
        WireGroup(button, list);
}
