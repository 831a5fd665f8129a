// The colour and material record of one part: body and part paint, glass, interior, rim parts,
// caliper and disc closure. Colours are RRGGBBAA texts (see HSBColor).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Object.h"

namespace Configs {

struct ColorConfig {
    std::optional<std::string> PartialId;  // part id, or rim part name; none in a plan's BodyColor
    std::optional<std::string> Color;
    std::optional<std::string> SubColor;  // second colour of two-colour materials
    std::optional<std::string> MatCode;
    int BrandId = 0;        // paint brand of a catalogue colour; -1: none
    int ColorId = 0;        // catalogue colour; -1: none
    bool Original = false;  // the car's own factory paint of MatCode rather than the shared library's

    // Run-time only: the part's scene object and every scene object the record is applied to.
    engine::Ref<engine::SceneObject> Partial;
    std::vector<engine::Ref<engine::SceneObject>> Partials;

    template <class M>
    void Map(M& m) {
        m("PartialId", PartialId);
        m("Color", Color);
        m("SubColor", SubColor);
        m("MatCode", MatCode);
        m("BrandId", BrandId);
        m("ColorId", ColorId);
        m("Original", Original);
    }
};

}  // namespace Configs
