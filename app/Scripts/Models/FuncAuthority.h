// A menu switch of the customisation hubs, read from the build's menu configuration
// ("MenuControl/" + name).
#pragma once

#include <string>

struct FuncAuthority {
    // Menu entry name, such as "外观" or "外观-套件".
    std::string Name;
    // Path of the entry's object below the hub's root.
    std::string Node;
    // False hides that object.
    bool Enable = false;

    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("Node", Node);
        m("Enable", Enable);
    }
};
