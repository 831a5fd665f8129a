// A vertical list of toggles, one per paintable part (body parts, then trim parts other than window
// glass and the lamp shells "50_10" and "51_10"), labelled with the parts' localised names; made from
// the child "Template" when first shown.
#pragma once

#include <string>
#include <vector>

#include "UIExtensions/ViewBehaviour.h"
#include "engine/UI/Toggle.h"

class DIYColorSubView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(DIYColorSubView)

    std::vector<std::string> partials;  // in the order the scene holds the parts
    std::vector<engine::Ref<engine::Toggle>> supportPartials;

protected:
    void Start() override;
};
