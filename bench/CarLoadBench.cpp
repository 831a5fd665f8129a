// A car item to the car shown, from a warm cache, through the car-loading screen (the second car of a
// run: base assets and environment loaded, every bundle in the download cache; the screen opened, run
// frame by frame, paced as the program paces them, until the car reports itself initialised; the frames
// a load took are reported beside its time), against the floor of reading (as the app
// reads its cache files) and deciphering the same cache files. The devserver with the sample content
// answers the first, untimed load. Compare medians and spreads in one run with the repetitions interleaved:
//   CarLoadBench --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "DevServerProcess.h"
#include "Common/FollowRotationBehaviour.h"
#include "Helper/CacheHelper.h"
#include "Program/FramePacer.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/EnvironmentHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/IOHandle.h"
#include "Views/Loading/CarLoadingView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/StorageHelper.h"
#include "Configs/AppSetting.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/Xxtea.h"

namespace {

using namespace engine;

constexpr int kRepetitions = 15;
constexpr int kStyle = 1011;  // the generated car in series 101

// How frames follow each other: at once, with a short pause for the devserver's replies, or paced as
// the program paces them (FramePacer).
enum class Pace { None, Replies, Program };

bool Run(const std::function<bool()>& done, Pace pace) {
    program::FramePacer pacer;
    bool ticked = false;  // the check before the first frame waits for nothing
    return Engine::RunUntil(
        [&] {
            if (pace == Pace::Replies) std::this_thread::sleep_for(std::chrono::microseconds(500));
            if (pace == Pace::Program && std::exchange(ticked, true))
                pacer.WaitForNextFrame(GraphicsQuality::VSyncCount());
            return done();
        },
        20000);
}

std::filesystem::path Fresh(std::filesystem::path folder) {
    std::filesystem::remove_all(folder);
    return folder;
}

// The app's scene, the devserver, the synced catalogue and a first car loaded and unloaded again.
struct Session {
    Session() {
        Engine::Reset();
        Application::SetFolders(folder / "data", folder / "cache", Application::ResourcesPath());
        Time::SetClock(std::make_unique<SteppedClock>(1.0 / 30));
        SceneObject* vantor = SceneObject::Create("Vantor");
        SceneObject* camera = SceneObject::Create("Main Camera", vantor->GetTransform());
        CameraHelper::Main = camera->Add<Camera>();
        SceneObject::Create("BlurTarget", camera->GetTransform())->SetActive(false);
        camera->Add<FollowRotationBehaviour>()->target =
            SceneObject::Create("CameraTarget", vantor->GetTransform())->GetTransform();
        SceneObject* canvas = SceneObject::Create("UICanvas", nullptr, true);
        canvas->SetLayer(Layers::ByName("UI"));
        canvas->Add<CanvasScaler>()->SetReferenceResolution({3640, 2048});
        canvas->Add<Canvas>();
        for (const char* layer : {"Views", "TopViews"}) SceneObject::Create(layer, canvas->GetTransform(), true);
        SceneObject::Create("UICamera", canvas->GetTransform())->Add<Camera>();
        SceneObject::Create("EventSystem")->Add<EventSystem>();

        const AppSetting setting = json::FromJson<AppSetting>(*Resources::LoadText("Config/AppSetting")).Value();
        const std::string storageKey = Xxtea::DecryptFromBase64(setting.Key, setting.Identifier).value_or("");
        ConfigHelper::Init();
        APIHelper::Init(server.Address(), server.MallAddress(), storageKey, "device-bench");
        GraphicsQuality::SetVSyncCount(2);  // as Main asks
        ConfigHelper::SyncWebConfig(true);
        ok = Run([] { return ConfigHelper::IsReady(); }, Pace::Replies) && LoadCar(Pace::Replies);
        CarHelper::UnLoad();
        Engine::Tick();
        // What the second car reads: every cache file but the base assets and the environments.
        std::set<std::string> kept;
        if (const auto base = ConfigHelper::BaseAssetsBundle())
            kept.insert(CacheHelper::GetCacheFilePath(
                CacheHelper::GetCacheName(AssetType::Common, base->Id, base->Bundle, -1)));
        for (const Models::Environment& e : ConfigHelper::Content().Environments)
            kept.insert(
                CacheHelper::GetCacheFilePath(CacheHelper::GetCacheName(AssetType::Environment, e.Id, e.Bundle, -1)));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "cache"))
            if (entry.is_regular_file() && !kept.count(entry.path().string())) files.push_back(entry.path());
        bundleKey = StorageHelper::BundleKey;
    }
    ~Session() {
        Engine::Reset();
        std::filesystem::remove_all(folder);
    }
    // Opens the screen with the car item and runs frames until the car is shown.
    bool LoadCar(Pace pace) {
        Models::CarItem item;
        for (const Models::CarBrand& brand : ConfigHelper::GetFilterCars())
            for (const Models::CarType& type : brand.Types)
                for (const Models::CarStyle& style : type.Styles)
                    if (style.Id == kStyle) {
                        item.Brand = std::make_shared<Models::CarBrand>(brand);
                        item.Type = std::make_shared<Models::CarType>(type);
                        item.Style = std::make_shared<Models::CarStyle>(style);
                    }
        UIManager::Show("CarLoadingView", item);
        return Run([] { return CarHelper::Car && CarHelper::Initialized(); }, pace);
    }
    // The screen's own end (its fade) and the car unloaded, as leaving the hub does.
    static void Finish() {
        Run([] { return !UIManager::GetView<CarLoadingView>(); }, Pace::None);
        CarHelper::UnLoad();
        Engine::Tick();
    }

    // Fresh for every run: a folder left by a run that was stopped goes first.
    std::filesystem::path folder = Fresh(std::filesystem::temp_directory_path() / "quillane-car-load-bench");
    testing_support::DevServerProcess server{folder / "server", folder / "server.log"};
    bool ok = false;
    std::vector<std::filesystem::path> files;
    std::string bundleKey;
};

Session& TheSession() {
    static Session session;
    return session;
}

void ReadAndDecipherTheSameBundles(benchmark::State& state) {
    const Session& session = TheSession();
    if (!session.ok || session.files.empty()) state.SkipWithError("the first car did not load");
    for (auto _ : state)
        for (const auto& file : session.files) {
            // Read as the app reads its cache files.
            const auto bytes = IOHandle::Read(file.string());
            if (!bytes) state.SkipWithError("a bundle does not read");
            auto plain = Xxtea::Decrypt(bytes.value_or(std::vector<uint8_t>{}), session.bundleKey);
            if (!plain) state.SkipWithError("a bundle does not decipher");
            benchmark::DoNotOptimize(plain);
        }
    state.counters["bundles"] = double(session.files.size());
}

void CarItemToCarShown(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.ok) state.SkipWithError("the first car did not load");
    int frames = 0;
    for (auto _ : state) {
        const int first = Time::FrameCount();
        if (!session.LoadCar(Pace::Program)) state.SkipWithError("the car was not shown");
        frames += Time::FrameCount() - first;
        state.PauseTiming();
        Session::Finish();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}

BENCHMARK(ReadAndDecipherTheSameBundles)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(CarItemToCarShown)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
