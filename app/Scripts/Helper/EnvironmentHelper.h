// The environment scene around the car: exactly one scene from an environment bundle stays loaded
// beside the app's scene, switched behind a fade to black; its two reflection textures are handed to
// the car's reflective materials; the cover environment is shown for the moment a cover picture is
// taken. All members are static; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Render/Material.h"
#include "engine/Render/Texture.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "Web/Models/Environment.h"

class BundleHelper;

class EnvironmentHelper {
public:
    EnvironmentHelper() = delete;

    enum class Type { None = 0, Panoramic = 1, Photograph = 2, AR = 3 };
    // A switch's progress: the download fraction (0..1) each frame, then the bundle state codes
    // (1 bytes at hand, 2 loaded, 3 failed, 4 aborted). Callers show a percent while it is at most 1.
    using Progress = std::function<void(float)>;
    // A finished switch: the environment record and the path of the scene now loaded.
    using Loaded = std::function<void(const Models::Environment&, const std::string&)>;

    // The kind of the loaded environment scene; None before any environment is loaded.
    static Type EnvironmentType;
    // The loaded environment; -1 until the first one has loaded.
    static int EnvironmentId() { return environmentId; }
    // The environment current when the last change was asked for, unless that one was AR; -1 at start.
    static int LastEnvironmentId() { return lastEnvironmentId; }
    // The ring "/guangquan" of the loaded scene, hidden when found; null when the scene has none.
    static engine::SceneObject* GuangQuan() { return guangQuan.Get(); }
    // A switch is running.
    static bool IsLoading() { return isLoading; }
    // The server's environment type as the kind of environment.
    static Type TypeOf(int serverType);

    // Asks for environment id: nothing when it is loaded already; otherwise the switch starts on the
    // routine host. A request made while a switch runs is carried out once it has ended (the latest
    // such request wins).
    static void ChangeEnvironment(int id, Progress progress, Loaded loaded);
    // The same for the first panoramic environment, without comparing it with the loaded one.
    static void ChangeEnvironment(Progress progress, Loaded loaded);

    // A routine for the caller's own host: shows the cover environment (Id 2, read from the cache),
    // calls opened once while it is shown, then puts the previous environment back. Without a cover
    // environment in the cache, opened runs in the current one.
    static engine::Routine OpenCoverEnvironment(engine::Action<> opened);

    // The car's reflective materials, sorted by which of the two reflection textures they hold.
    static void CollectMaterialsWithHDR();
    // Gives the collected materials the current reflection textures.
    static void ChangeHDR();
    // The current reflection texture of that name; null when neither has it.
    static std::shared_ptr<engine::Texture> GetCubemapHDR(std::string_view name);

    // Destroys the current bundle while it is still downloading.
    static void AbortDownload();
    // Aborts as above, waits until no switch runs, then calls action.
    static void AbortDownload(engine::Action<> action);

private:
    struct EnvironmentScene {
        std::string path;
        std::vector<engine::Ref<engine::SceneObject>> roots;
    };
    struct Request {
        int id;
        Progress progress;
        Loaded loaded;
    };
    class Fade;

    static engine::Routine LoadScene(int id, Progress progress, Loaded loaded);
    static engine::Routine YieldAbortDownload(engine::Action<> action);
    // Ends a switch that changed nothing: the previous bundle is current again.
    static void RestoreLastBundle();
    // Ends a switch and starts the request that waited for it.
    static void EndSwitch();
    static std::optional<EnvironmentScene> LoadAdditive(const std::string& path);
    static void ActiveScene(const EnvironmentScene& scene);
    static void SetLayerRecursively(engine::SceneObject* object, int layer);
    static engine::SceneObject* RootOf(const EnvironmentScene& scene, std::string_view name);
    static std::string CacheName(const Models::Environment& environment);

    static std::shared_ptr<BundleHelper> bundleHelper;
    static std::shared_ptr<BundleHelper> lastBundleHelper;
    static bool isLoading;
    static std::shared_ptr<engine::Texture> reflectionRM;
    static std::shared_ptr<engine::Texture> reflectionRM2;
    static std::vector<std::shared_ptr<engine::Material>> materialsRM;
    static std::vector<std::shared_ptr<engine::Material>> materialsRM2;
    static int environmentId;
    static int lastEnvironmentId;
    static engine::Ref<engine::SceneObject> guangQuan;
    static std::optional<EnvironmentScene> scene;
    static std::optional<Request> pending;
    static const bool resetRegistered;
};
