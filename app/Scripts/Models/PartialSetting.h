// One part of a car body as the build's part table describes it.
#pragma once

#include <string>

struct PartialSetting {
    std::string Id;
    std::string Name;
    bool Body = false;
    // Painted apart from the body: tagged "nonbody", its factory material remembered.
    bool NonBody = false;
    // Takes decals: put on the layer "Painter".
    bool Decal = false;
    std::string GroupCode;
    // Id of a paired part that receives this part's material and decals in the interior view.
    std::string PId;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Body", Body);
        m("NonBody", NonBody);
        m("Decal", Decal);
        m("GroupCode", GroupCode);
        m("PId", PId);
    }
};
