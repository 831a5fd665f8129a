// Readers of the setting documents: the build's JSON tables in resources/ and the setting assets
// of bundles. A table or asset that is missing or does not read gives nothing and is logged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Models/FuncAuthority.h"
#include "Models/KitProfile.h"
#include "Models/Rgba8Json.h"
#include "engine/Json.h"
#include "engine/Math.h"

namespace SettingTables {

// Logs an error naming `source` when the text does not read.
void LogUnreadable(std::string_view source, const engine::Error& error);

// The document as a T; none when it does not read.
template <class T>
std::optional<T> Read(std::string_view json, std::string_view source) {
    engine::Result<T> read = engine::json::FromJson<T>(json);
    if (!read) {
        LogUnreadable(source, read.Error());
        return std::nullopt;
    }
    return std::move(read).Value();
}

// "Config/kitmaterials": the display names of the kit material codes. This table and the next are
// read once per run (again after Engine::Reset).
std::vector<StandardKitMaterial> StandardKitMaterials();
// "Config/lightcolors": the light colour table, indexed by a light's colour indices.
std::vector<engine::Rgba8> LightColors();
// "MenuControl/" + menusConfig, or "MenuControl/Standard" when the name is empty or names no
// resource.
std::vector<FuncAuthority> MenuAuthorities(std::string_view menusConfig);

}  // namespace SettingTables
