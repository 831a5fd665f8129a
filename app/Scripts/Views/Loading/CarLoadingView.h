// The one way into customisation: takes a car item, prepares its series content and plan, downloads
// the base-assets, series and profile bundles under the loading overlay with a percentage, loads the
// factory wheel parts, makes sure an environment is shown, assembles the car and hands over to the
// target screen. Leaving before the end tears down everything loaded so far.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Helper/BundleHelper.h"
#include "Models/CarSettingProfile.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/CarItem.h"
#include "Web/Models/CarStyleContent.h"
#include "Web/Models/CarTypeContent.h"
#include "engine/Debug.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/BundlePrefetch.h"
#include "engine/Routine.h"

class CarLoadingView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(CarLoadingView)

    // The share of the percentage given to the base-assets download: all of it when only the series
    // is cached, none when the base assets are cached, else 30.
    static float BaseShare(bool baseCached, bool seriesCached);
    // The screen opened when the car is loaded ("" for none): by the plan's type for the hubs.
    static std::string TargetViewName(const Models::CarItem& item, int planType);
    // True once the base-assets bundle was loaded in this run.
    static bool BaseAssetsLoaded() { return baseAssetsLoaded; }

    // A Models::CarItem (or a shared one): made current, its series content asked for, its plan prepared.
    void PassValue(const ViewModel& model) override;
    void Return() override;
    void Layout(bool init) override;

    // Downloads and opens the profile bundle (unless the loading routine has already started it) and
    // hands its profile to action (none when the bundle was destroyed or holds none); a failed
    // download toasts and does not call back.
    engine::Routine LoadCarSettingProfile(std::string path,
                                          std::function<void(std::optional<CarSettingProfile>)> action);
    engine::LocalizedString loadingLocalized{"CS/CarLoadingView/加载中"};
    static constexpr int overlaySize = 300;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Log records from other threads, handed to the main thread; shared with the hook, which may
    // outlive the screen by a call.
    struct LogQueue {
        std::mutex mutex;
        std::vector<std::pair<std::string, std::string>> records;
    };

    engine::Routine Loading();
    engine::Routine LoadWheelParts();
    // Once the profile bundle is open and the product lists are at hand, reads the factory wheel parts
    // it names ahead on the workers (once per load).
    void PrefetchWheelParts();
    // The profile that the open profile bundle holds, read once per opened bundle.
    const std::optional<CarSettingProfile>& BundleProfile();
    void OpenProfileBundle(const std::string& path);
    std::string SeriesCache() const;
    std::string ProfileCache(const std::string& path) const;
    void OnSeriesContent(const std::optional<Models::CarTypeContent>& content);
    void ShowPercent(float percent);
    // The engine-log hook, callable from any thread: exception messages are queued for the main thread.
    static void HandleLog(LogQueue& queue, const std::string& condition, const std::string& stackTrace,
                          engine::LogType type);
    void AttachLogHook();
    void DetachLogHook();
    void DrainLog();

    std::shared_ptr<Models::CarItem> carItem;
    std::string seriesBundleUrl;
    std::string profileBundleUrl;
    std::shared_ptr<BundleHelper> baseAssetsBundle;
    std::shared_ptr<BundleHelper> seriesBundle;
    std::shared_ptr<BundleHelper> profileBundle;
    std::optional<Models::CarStyleContent> styleContent;
    std::optional<CarSettingProfile> profile;
    std::optional<std::optional<CarSettingProfile>> bundleProfile;  // set once the profile bundle was read
    bool wheelPartsComplete = true;
    bool wheelPartsPrefetched = false;
    std::vector<engine::BundlePrefetch> bundlePrefetches;     // the series and profile, held by the screen
    std::vector<engine::BundlePrefetch> wheelPartPrefetches;  // held until the wheel parts are loaded
    engine::BundlePrefetch exhaustPrefetch;                   // the factory exhaust, until the car is assembled
    bool readyExit = false;
    engine::Ref<engine::RectTransform> topMenu;
    std::shared_ptr<LogQueue> logQueue = std::make_shared<LogQueue>();
    engine::Subscription logHook;

    static bool baseAssetsLoaded;
    static const bool resetRegistered;
};
