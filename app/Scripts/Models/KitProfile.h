// The setting asset "KitProfile.asset" of a body or interior kit bundle, and the build's table of
// kit material names.
#pragma once

#include <string>
#include <vector>

#include "Models/KeyValuePair.h"
#include "Models/LightSetting.h"
#include "Models/PartialSetting.h"

// One material choice of a kit.
struct KitMaterial {
    std::string Code;
    // Key: a part id; value: the paint material the part takes, found as "_" + value among the
    // shared paint materials.
    std::vector<KeyValuePair> Parts;

    template <class M>
    void Map(M& m) {
        m("Code", Code);
        m("Parts", Parts);
    }
};

struct KitProfile {
    // Name of the authoring target; read by nothing at run time.
    std::string Target;
    std::vector<PartialSetting> Partials;
    std::vector<KitMaterial> Materials;
    std::vector<LightSetting> Lights;

    template <class M>
    void Map(M& m) {
        m("Target", Target);
        m("Partials", Partials);
        m("Materials", Materials);
        m("Lights", Lights);
    }
};

// A kit material code with its display name ("Config/kitmaterials").
struct StandardKitMaterial {
    std::string Code;
    std::string Name;

    template <class M>
    void Map(M& m) {
        m("Code", Code);
        m("Name", Name);
    }
};
