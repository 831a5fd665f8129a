// One light of a car or a kit, and the authoring tools' form of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Render/Texture.h"
#include "engine/SceneObject.h"

struct LightSettingEditor;

struct LightSetting {
    // Part id of the light.
    std::string Id;
    std::string Name;
    // Index into the light colour table.
    int DefaultColor = 0;
    // Indices of the colours offered.
    std::vector<int> Colors;
    // True: the texture is "Cookies/" + Cookie in the car's (or kit's) own bundle; false: under
    // "Lights/" in the shared base-assets bundle.
    bool BagCookie = false;
    // A name with a file extension is one texture, one without names the frames of an animation.
    std::string Cookie;
    // Lit by default.
    bool Open = false;

    LightSetting() = default;
    // Colors = the indices whose flag in the editor's ColorEnables is set, ascending.
    LightSetting(const LightSettingEditor& editor);

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("DefaultColor", DefaultColor);
        m("Colors", Colors);
        m("BagCookie", BagCookie);
        m("Cookie", Cookie);
        m("Open", Open);
    }
};

// The authoring tools' light: one enable flag per entry of the light colour table.
struct LightSettingEditor : LightSetting {
    static constexpr int kColorCount = 16;

    engine::Ref<engine::SceneObject> Partial;
    bool OpenColorsSelector = false;
    std::vector<bool> ColorEnables;
    int ColorsCount = 0;
    bool SelectAll = false;
    std::shared_ptr<engine::Texture2D> CookieTexture;

    LightSettingEditor() = default;
    // Colors = the setting's, or only DefaultColor when it has none; the flags follow Colors.
    explicit LightSettingEditor(const LightSetting& setting);
};
