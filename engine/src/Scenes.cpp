/*
 * Loads scenes from open asset bundles on top of what is there and unloads them again. A list
 * records each loaded scene's path and root objects; it prevents a second load of the same path
 * and tells unloading what to destroy.
 */
#include "engine/Scenes.h"

#include <algorithm>
#include <vector>

#include "AssetName.h"
#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {

// The roots are Refs because they may be destroyed while the scene is loaded.
struct LoadedScene {
    std::string path;
    std::vector<Ref<SceneObject>> roots;
};

std::vector<LoadedScene>& LoadedScenes() {
    static std::vector<LoadedScene> scenes;
    return scenes;
}

[[maybe_unused]] const bool kClearedOnReset = (Engine::AddResetHook([] { LoadedScenes().clear(); }), true);

auto FindLoaded(std::string_view name) {
    return std::find_if(LoadedScenes().begin(), LoadedScenes().end(),
                        [name](const LoadedScene& scene) { return AssetPathAnswersTo(scene.path, name); });
}

}  // namespace

Result<void> Scenes::LoadSceneAdditive(std::string_view name) {
    auto isScene = [](AssetKind kind) { return kind == AssetKind::Scene; };
    for (AssetBundle* bundle : AssetBundle::OpenBundles()) {
        const size_t index = bundle->Find(name, isScene);
        // The first bundle that holds the scene decides: if building fails there, the error is
        // returned and later bundles are not tried.
        if (index == std::string::npos) continue;
        const std::string& path = bundle->contents_.names[index];
        // Compares the full path found in the bundle, so different spellings of a name meet the
        // same record.
        if (FindLoaded(path) != LoadedScenes().end()) return Error{"scene " + path + " is loaded already"};
        const std::span<const uint8_t> payload = bundle->Payload(index);
        const Result<std::vector<SceneObject*>> roots =
            InstantiateScene(std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()), bundle);
        if (!roots) return Error{"scene " + path + ": " + roots.Error().message};
        LoadedScenes().push_back({path, {roots->begin(), roots->end()}});
        return {};
    }
    return Error{"no open asset bundle holds a scene " + std::string(name)};
}

bool Scenes::UnloadScene(std::string_view name) {
    auto scene = FindLoaded(name);
    if (scene == LoadedScenes().end()) return false;
    // Roots already gone are skipped. Those kept across scenes survive, but with the record erased
    // no later unload reaches them.
    for (const Ref<SceneObject>& root : scene->roots)
        if (root && !root->KeepsAcrossScenes()) Object::Destroy(root.Get());
    LoadedScenes().erase(scene);
    return true;
}

}  // namespace engine
