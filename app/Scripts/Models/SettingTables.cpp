/*
 * Loads the build's JSON tables from text resources. Kit materials and light colours are read on
 * first use and kept until the engine's reset hook clears them, while menu tables are read anew on
 * each call. A missing table is logged and yields an empty list.
 */
#include "Models/SettingTables.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace SettingTables {

void LogUnreadable(std::string_view source, const engine::Error& error) {
    engine::Debug::LogError("\"" + std::string(source) + "\" does not read: " + error.message);
}

namespace {

template <class T>
std::vector<T> ReadTable(const std::string& name, const std::optional<std::string>& text) {
    if (!text) {
        engine::Debug::LogError("The table \"" + name + "\" is missing");
        return {};
    }
    return Read<std::vector<T>>(*text, name).value_or(std::vector<T>{});
}

template <class T>
std::vector<T> ReadTable(const std::string& name) {
    return ReadTable<T>(name, engine::Resources::LoadText(name));
}

// The build's tables do not change while the app runs: each car's assembly takes them from here.
template <class T>
const std::vector<T>& ReadOnce(std::optional<std::vector<T>>& table, const std::string& name) {
    // An empty result is kept too, so a missing table is logged once and not looked up again until
    // a reset.
    if (!table) table = ReadTable<T>(name);
    return *table;
}

std::optional<std::vector<StandardKitMaterial>> kitMaterials;
std::optional<std::vector<engine::Rgba8>> lightColors;
// The comma expression registers the hook during static initialisation; the constant exists only
// to make that happen.
[[maybe_unused]] const bool resetRegistered = (engine::Engine::AddResetHook([] {
                                                   kitMaterials.reset();
                                                   lightColors.reset();
                                               }),
                                               true);

}  // namespace

std::vector<StandardKitMaterial> StandardKitMaterials() { return ReadOnce(kitMaterials, "Config/kitmaterials"); }

std::vector<engine::Rgba8> LightColors() { return ReadOnce(lightColors, "Config/lightcolors"); }

std::vector<FuncAuthority> MenuAuthorities(std::string_view menusConfig) {
    if (!menusConfig.empty()) {
        const std::string name = "MenuControl/" + std::string(menusConfig);
        // Only a missing menu table falls back to the standard one; a table that exists but does
        // not read gives an empty list.
        if (auto text = engine::Resources::LoadText(name)) return ReadTable<FuncAuthority>(name, text);
    }
    return ReadTable<FuncAuthority>("MenuControl/Standard");
}

}  // namespace SettingTables
