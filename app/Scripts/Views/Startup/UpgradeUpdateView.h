// The upgrade prompt for the rule UpgradeUpdateHelper::Config; unless the rule forces the upgrade,
// "BG/NotUpdate" lets the start-up go on.
#pragma once

#include "engine/Event.h"
#include "UIExtensions/ViewBehaviour.h"

class UpgradeUpdateView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(UpgradeUpdateView)

    // Goes on to the start-up brand pages when the agreement is already accepted; set by the one
    // who shows the view.
    engine::Action<> startupLogoView;

protected:
    void Start() override;
};
