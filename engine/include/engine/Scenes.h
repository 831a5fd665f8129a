// Scenes from asset bundles, loaded alongside whatever is in the scene already.
//
//   auto bundle = AssetBundle::LoadFromMemory(bytes).Value();
//   Scenes::LoadSceneAdditive(bundle->GetAllScenePaths().front());
//   ...
//   Scenes::UnloadScene("garage");
//
// A scene is named by its asset path or by any name that path answers to (AssetBundle.h, "Names").
#pragma once

#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

class Scenes {
public:
    // Builds the roots of the first scene answering to the name in the open bundles (in the order they
    // opened). Fails with a message when no open bundle holds such a scene, it is loaded already or
    // its document is malformed.
    static Result<void> LoadSceneAdditive(std::string_view name);
    // Destroys the roots of the loaded scene answering to the name at the end of the frame, except those
    // marked KeepAcrossScenes. The bundle it came from may have been unloaded meanwhile. False when
    // no such scene is loaded.
    static bool UnloadScene(std::string_view name);
};

}  // namespace engine
