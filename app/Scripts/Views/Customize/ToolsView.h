// The tool bar of the customisation screens.
#pragma once

#include "UIExtensions/ViewBehaviour.h"

class ToolsView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(ToolsView)

    // The tool bar while it exists; none once it is destroyed.
    static ToolsView* Instance() { return instance.Get(); }

protected:
    void Awake() override;

private:
    static engine::Ref<ToolsView> instance;
    static const bool resetRegistered;
};
