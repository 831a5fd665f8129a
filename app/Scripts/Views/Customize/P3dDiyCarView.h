// The customisation hub of spray-paint plans: the standard hub with a reduced menu (no
// recommendation, exterior or exhaust entries), the free-hand paint screen behind the body-paint
// entry, and leaving through the save-and-exit prompt.
#pragma once

#include "Views/Customize/DIYCarView.h"

class P3dDiyCarView final : public DIYCarView {
public:
    ENGINE_COMPONENT(P3dDiyCarView)

protected:
    // Only the interior name, when the series has no interior kits.
    void GateMenus(std::vector<FuncAuthority>& records) const override;
    void WireButtons() override;
};
