/*
 * Loads a chosen car behind a progress display and then opens the screen its item names. PassValue
 * requests the series content and the plan, whose answers Loading waits for; that routine then
 * opens the base, series, profile and wheel bundles and hands them to CarHelper for assembly.
 * Leaving early goes through Return, which raises readyExit, and OnDestroy reads that flag to tell
 * an abandoned load, whose car and bundles it releases, from a finished one. Logged exceptions may
 * come from other threads, so they wait in a locked queue that Update empties.
 */
#include "Views/Loading/CarLoadingView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Helper/BaseAssetHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/EnvironmentHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/KitHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/WheelHelper.h"
#include "Models/SettingTables.h"
#include "UIExtensions/UIManager.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/WaitReady.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CarLoadingView)

bool CarLoadingView::baseAssetsLoaded = false;
// Initialising this constant is what registers the hook; its value is just the `true` after the
// comma. The hook lowers the flag at an engine reset, so the base assets are loaded again
// afterwards.
const bool CarLoadingView::resetRegistered = (Engine::AddResetHook([] { baseAssetsLoaded = false; }), true);

namespace {

constexpr float kFadeSeconds = 1;
// Told when the screen a car item names cannot be had.
constexpr const char* kNoTargetScreen = "该功能尚未上线";

// Replaces the first {0} and the first {1}: "{0}-{1}" with 12 and 7 gives "12-7". The 3 is the
// length of a placeholder, and a missing placeholder is skipped.
std::string Formatted(const char* format, int first, int second) {
    std::string text = format;
    for (auto [key, value] : {std::pair{"{0}", first}, std::pair{"{1}", second}})
        if (const size_t at = text.find(key); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

// Goes on as soon as the condition holds, in this frame when it can (WaitReady). Awaited from a named
// local (g++ 12 and co_await temporaries, see Routine.h).
Routine Until(std::function<bool()> condition) {
    const WaitReady ready{std::move(condition)};
    co_await ready;
}

// The next frame, or this one as soon as the condition holds: a download loop that shows its progress
// every frame goes on in the frame its bundle is read.
Routine NextFrameOrSooner(std::function<bool()> condition) {
    const int frame = Time::FrameCount();
    // The condition can be captured by reference because it is this routine's parameter and lives
    // as long as the wait.
    const WaitReady ready{[&condition, frame] { return Time::FrameCount() != frame || condition(); }};
    co_await ready;
}

}  // namespace

// Percent of the display given to the base download; the series gets the rest. With both to
// download the base has 30, so a series half done shows 30 + 0.5 * 70 = 65. A cached base takes
// none, and a cached series leaves it all 100.
float CarLoadingView::BaseShare(bool baseCached, bool seriesCached) {
    if (baseCached) return 0;
    return seriesCached ? 100 : 30;
}

// Both DIY targets are settled by the plan's type, not by which of the two the item names: type 1
// gives P3dDiyCarView. An empty result means that no screen is opened after loading.
std::string CarLoadingView::TargetViewName(const Models::CarItem& item, int planType) {
    using Target = Models::CarLoadedTargetView;
    switch (item.TargetView) {
        case Target::DIYCarView:
        case Target::P3dDiyCarView: return planType == 1 ? "P3dDiyCarView" : "DIYCarView";
        case Target::FactoryView: return "FactoryView";
        case Target::CustomizeView: return item.CustomizeView;
        case Target::None:
        case Target::SeatCarView: break;
    }
    return {};
}

void CarLoadingView::Awake() {
    topMenu = GetTransform()->Find<RectTransform>("TopMenu/LeftJustify", Lookup::Optional);
    CameraHelper::Reset();
}

void CarLoadingView::PassValue(const ViewModel& model) {
    CameraHelper::ShowBlurEasing();
    // An item passed by value is copied, while one passed as a shared pointer stays shared with
    // the caller. Any other model leaves carItem unset, and Start then leaves the screen.
    if (const auto* item = std::any_cast<Models::CarItem>(&model))
        carItem = std::make_shared<Models::CarItem>(*item);
    else if (const auto* shared = std::any_cast<std::shared_ptr<Models::CarItem>>(&model))
        carItem = *shared;
    CarHelper::CarItem = carItem;
    if (!carItem || !carItem->Type || !carItem->Style) {
        // Nothing to load: leave once the screen has started (Return needs the stack entry).
        return;
    }
    Ref<CarLoadingView> self(this);
    ConfigHelper::SyncCarTypeContent(*carItem->Type, [self](std::optional<Models::CarTypeContent> content) {
        if (self) self->OnSeriesContent(content);
    });
    // The content callback may already have run inside the call above and closed the screen, so
    // the view is checked before its members are used again.
    if (!self) return;
    // Only a failure needs handling here: Loading notices a plan that has arrived by polling
    // PlanHelper::Data().
    auto answered = [self](bool success) {
        if (self && !success) self->Return();
    };
    // The plan comes from one of three sources: the item's own plan, a blank one for the style, or
    // a copy of a public case. A blank plan gets type 1 only for the P3dDiyCarView target.
    if (carItem->Plan)
        PlanHelper::LoadPlan(carItem->Plan, carItem->Config, answered);
    else if (carItem->PublicPlanId.empty())
        PlanHelper::NewBlankPlan(carItem->Style->Id,
                                 carItem->TargetView == Models::CarLoadedTargetView::P3dDiyCarView ? 1 : 0);
    else
        PlanHelper::CreatePlanByPublicCase(carItem->PublicPlanId, answered);
}

void CarLoadingView::OnSeriesContent(const std::optional<Models::CarTypeContent>& content) {
    // An answer that arrives after the user has left must not start prefetches or report errors.
    if (readyExit) return;
    if (!content || content->Bundle.empty()) {
        EventHelper::ErrorHandle(-1, "该车系尚未上线");
        Return();
        return;
    }
    const auto style = std::find_if(content->CarStyles.begin(), content->CarStyles.end(),
                                    [this](const Models::CarStyleContent& s) { return s.Id == carItem->Style->Id; });
    if (style == content->CarStyles.end() || style->Bundle.empty()) {
        EventHelper::ErrorHandle(-1, "该车型尚未上线");
        Return();
        return;
    }
    // Loading waits for this address to be non-empty and uses the profile address later without a
    // check, so both are set in the same call.
    seriesBundleUrl = content->Bundle;
    profileBundleUrl = style->Bundle;
    // Cached series and profile bundles are read and deciphered on the workers while the screen
    // gets ready; their loads take them from there.
    bundlePrefetches = {BundleHelper::Prefetch(SeriesCache(), false),
                        BundleHelper::Prefetch(ProfileCache(profileBundleUrl))};
}

// Prefetch and load both build the file name here, so that the load finds what was read ahead. The
// same holds for ProfileCache.
std::string CarLoadingView::SeriesCache() const {
    return CacheHelper::GetCacheName(AssetType::CarType, carItem->Type->Id, seriesBundleUrl, carItem->Type->Id);
}

std::string CarLoadingView::ProfileCache(const std::string& path) const {
    return CacheHelper::GetCacheName(AssetType::CarStyle, carItem->Style->Id, path, carItem->Type->Id);
}

void CarLoadingView::Layout(bool) {
    if (!topMenu) return;
    topMenu->SetOffsetMin({float(UIManager::Padding().left), topMenu->OffsetMin().y});
}

void CarLoadingView::Start() {
    if (!carItem || !carItem->Type || !carItem->Style) {
        Return();
        return;
    }
    StartCoroutine(Loading());
}

void CarLoadingView::Update() { DrainLog(); }

void CarLoadingView::ShowPercent(float percent) {
    // Rounded to a whole number, so 64.6 shows as 65.
    LoadAnimeHelper::SetProgressContent(std::to_string(std::lround(percent)));
}

// Reads BundleHelper::Progress as follows: below 1 it is the share downloaded, from 1 the download
// is over, 2 means open and 3 failed. At 4 the routine ends without a message. Since 3 and 4 also
// satisfy "at least 2", each wait for an opened bundle has to be followed by a test for them.
Routine CarLoadingView::Loading() {
    AttachLogHook();
    // With the target None the return button gets no handler.
    if (carItem->TargetView != Models::CarLoadedTargetView::None && topMenu)
        if (Transform* back = topMenu->Find("Return"))
            if (auto* button = back->Get<Button>()) button->onClick.Subscribe([this] { Return(); });
    LoadAnimeHelper::Show(GetTransform(), overlaySize);
    LoadAnimeHelper::SetProgressContent(loadingLocalized.Text());

    const std::optional<Models::BasicBundle> base = ConfigHelper::BaseAssetsBundle();
    if (!base || base->Bundle.empty()) {
        FeedbackHelper::ReportLog("基础资源不存在！");
        co_return Return();
    }
    auto seriesKnown = Until([this] { return !seriesBundleUrl.empty(); });
    co_await std::move(seriesKnown);
    const int seriesId = carItem->Type->Id;
    const int styleId = carItem->Style->Id;
    const std::string baseCache = CacheHelper::GetCacheName(AssetType::Common, base->Id, base->Bundle, -1);
    const std::string seriesCache = SeriesCache();
    // Worked out before any download starts, because a finished download would change which files
    // exist and so the shares.
    const float baseShare = BaseShare(BundleHelper::FileExists(base->Bundle, baseCache),
                                      BundleHelper::FileExists(seriesBundleUrl, seriesCache));

    // The flag is static: once one screen has loaded the base assets, later ones skip this block.
    if (!baseAssetsLoaded) {
        baseAssetsBundle = std::make_shared<BundleHelper>(base->Bundle, baseCache);
        while (baseAssetsBundle->Progress() < 1) {
            // Progress can be negative, so it is held at 0 before it is scaled to the base's
            // share.
            ShowPercent(std::max(0.0f, baseAssetsBundle->Progress()) * baseShare);
            auto step = NextFrameOrSooner([this] { return baseAssetsBundle->Progress() >= 1; });
            co_await std::move(step);
        }
        // A download done within a frame still shows its whole share while the bundle opens.
        ShowPercent(baseShare);
        // A failed download ends the loop above as well, because 3 is not below 1.
        if (baseAssetsBundle->Progress() == 3) {
            EventHelper::ErrorHandle(-1, "获取基础资源失败");
            co_return Return();
        }
        auto baseOpened = Until([this] { return baseAssetsBundle->Progress() >= 2; });
        co_await std::move(baseOpened);
        if (baseAssetsBundle->Progress() == 3) {
            EventHelper::ErrorHandle(-1, "获取基础资源失败");
            co_return Return();
        }
        if (baseAssetsBundle->Progress() == 4) co_return;
        BaseAssetHelper::Load(baseAssetsBundle);
        // Raised after the assets have been handed over. From then on OnDestroy leaves the base
        // bundle alone, even if this load is abandoned.
        baseAssetsLoaded = true;
    }

    seriesBundle = std::make_shared<BundleHelper>(seriesBundleUrl, seriesCache);
    // The small profile bundle opens alongside; it is looked at only once the series is open.
    OpenProfileBundle(profileBundleUrl);
    while (seriesBundle->Progress() < 1) {
        // Called each frame because the profile bundle and the product tables arrive at times of
        // their own; until both are there the call does nothing.
        PrefetchWheelParts();
        ShowPercent(baseShare + std::max(0.0f, seriesBundle->Progress()) * (100 - baseShare));
        auto step = NextFrameOrSooner([this] { return seriesBundle->Progress() >= 1; });
        co_await std::move(step);
    }
    if (seriesBundle->Progress() == 3) {
        EventHelper::ErrorHandle(-1, "获取车系资源失败");
        co_return Return();
    }
    ShowPercent(100);
    // While the series deciphers, the wheel parts are read ahead.
    auto seriesOpened = Until([this] {
        // The condition is evaluated repeatedly while waiting, which gives the prefetch its chance
        // to start here too.
        PrefetchWheelParts();
        return seriesBundle->Progress() >= 2;
    });
    co_await std::move(seriesOpened);
    LoadAnimeHelper::SetProgressContent(loadingLocalized.Text());
    if (seriesBundle->Progress() == 3) {
        EventHelper::ErrorHandle(-1, "获取车系资源失败");
        co_return Return();
    }
    if (seriesBundle->Progress() == 4) co_return;
    // The series' templates, meshes and textures decode on workers while the profile and the wheel
    // parts load, so that the assembly finds them at hand.
    const std::array<RoutineHandle, 3> decoding{StartCoroutine(seriesBundle->LoadAllAsync<Template>()),
                                                StartCoroutine(seriesBundle->LoadAllAsync<Mesh>()),
                                                StartCoroutine(seriesBundle->LoadAllAsync<Texture2D>())};

    // Emptied first, so that a profile which is never delivered or a style which is not found
    // shows up in the test below.
    profile.reset();
    styleContent.reset();
    if (const auto& content = ConfigHelper::CarTypeContent())
        for (const auto& style : content->CarStyles)
            if (style.Id == styleId) styleContent = style;
    co_await LoadCarSettingProfile(profileBundleUrl,
                                   [this](std::optional<CarSettingProfile> read) { profile = std::move(read); });
    if (!profile || !styleContent) {
        EventHelper::ErrorHandle(-1, "该车型尚未配置！");
        co_return Return();
    }

    // No overall limit: each request and download has its own, and the user can leave at any time.
    auto planReady = Until([] { return PlanHelper::Data() && ConfigHelper::ProductReady(); });
    co_await std::move(planReady);
    // Raised before the wheel parts load; a required part that is missing lowers it.
    wheelPartsComplete = true;
    co_await LoadWheelParts();
    if (!wheelPartsComplete) {
        EventHelper::ErrorHandle(-1, "获取车系资源失败");
        FeedbackHelper::ReportLog(Formatted("车轮资源不完整！车系={0} 车型={1}", seriesId, styleId));
        co_return Return();
    }

    // Without a backdrop, or with an AR one, the default from the app settings is loaded. An id
    // below 1 means none is set, and the overload without an id is called. Any other current
    // backdrop stays.
    if (EnvironmentHelper::EnvironmentId() == -1 || EnvironmentHelper::EnvironmentType == EnvironmentHelper::Type::AR) {
        const int environmentId = ConfigHelper::AppSetting().EnvironmentId;
        if (environmentId < 1)
            EnvironmentHelper::ChangeEnvironment([](float) {}, nullptr);
        else
            EnvironmentHelper::ChangeEnvironment(environmentId, nullptr, nullptr);
        // A backdrop that cannot be had has toasted why; the car is shown without one.
        co_await WaitWhile{[] { return EnvironmentHelper::IsLoading(); }};
    }
    // The first AR environment and the cover environment are downloaded into the cache ahead of
    // use. Those absent, without a bundle or already cached are skipped.
    for (const std::optional<Models::Environment>& advance :
         {ConfigHelper::AREnvironments().empty() ? std::nullopt : std::optional(ConfigHelper::AREnvironments().front()),
          ConfigHelper::CoverEnvironment()}) {
        if (!advance || advance->Bundle.empty()) continue;
        const std::string cache = CacheHelper::GetCacheName(AssetType::Environment, advance->Id, advance->Bundle, -1);
        if (BundleHelper::FileExists(advance->Bundle, cache)) continue;
        // Opened once, so that bytes which do not open are not kept, then released.
        const auto download = std::make_shared<BundleHelper>(advance->Bundle, cache);
        // Failure ends this wait too, as 3 is not below 2; the car is loaded whether or not these
        // downloads succeed.
        co_await WaitWhile{[&download] { return download->Progress() < 2; }};
        download->Destroy(true);
    }

    if (profileBundle->Progress() == 4) co_return;
    // The assembly waits until the three decoding routines have ended, whichever is last.
    // `decoding` is held by reference and lives in this routine's frame.
    auto decoded = Until([&decoding] {
        return std::none_of(decoding.begin(), decoding.end(), [](const RoutineHandle& c) { return c.IsRunning(); });
    });
    co_await std::move(decoded);
    // The profile is moved out here, so it must not be read from the member afterwards.
    CarHelper::Load(*styleContent, seriesBundle, profileBundle, PlanHelper::Data(), std::move(profile));
    auto assembled = Until([] { return CarHelper::Initialized(); });
    co_await std::move(assembled);
    // The assembly has opened its kits by now, so the exhaust read ahead need not be kept any
    // longer.
    exhaustPrefetch = {};

    CameraHelper::HideBlurEasing();
    const std::string target = TargetViewName(*carItem, PlanHelper::Info ? PlanHelper::Info->Type : 0);
    if (!target.empty() && !UIManager::Add(target)) {
        // The car would be left with no screen: the one below comes back instead.
        EventHelper::ErrorHandle(-1, kNoTargetScreen);
        co_return Return();
    }
    // The new screen is already open underneath, so the children go at once and the background
    // alone fades away over it.
    for (int i = 0; i < GetTransform()->ChildCount(); ++i)
        GetTransform()->GetChild(i)->GetSceneObject()->SetActive(false);
    if (auto* background = Get<Image>()) {
        const Tween fade = Tweens::Fade(background, 0, kFadeSeconds);
        co_await WaitWhile{[&fade] { return fade.IsActive(); }};
    }
    DetachLogHook();
    // Removed directly and not through Return: readyExit stays false, and OnDestroy then keeps the
    // car and its bundles.
    UIManager::Remove(this);
}

void CarLoadingView::OpenProfileBundle(const std::string& path) {
    profileBundle = std::make_shared<BundleHelper>(path, ProfileCache(path));
    // The parsed profile belongs to the bundle opened before, so it is dropped along with it.
    bundleProfile.reset();
}

Routine CarLoadingView::LoadCarSettingProfile(std::string path,
                                              std::function<void(std::optional<CarSettingProfile>)> action) {
    // The loading routine has opened it alongside the series bundle.
    if (!profileBundle) OpenProfileBundle(path);
    auto profileRead = Until([this] { return profileBundle->Progress() >= 1; });
    co_await std::move(profileRead);
    // After a failed download `action` is not called. The caller has to empty its profile
    // beforehand, as Loading does, to notice.
    if (profileBundle->Progress() == 3) {
        EventHelper::ErrorHandle(-1, "车型配置文件不存在！");
        co_return;
    }
    auto profileOpened = Until([this] { return profileBundle->Progress() >= 2; });
    co_await std::move(profileOpened);
    if (profileBundle->Progress() != 2) {
        action(std::nullopt);
        co_return;
    }
    action(BundleProfile());
}

const std::optional<CarSettingProfile>& CarLoadingView::BundleProfile() {
    // The outer optional tells whether the bundle has been read, the inner one whether that gave a
    // profile. A failed read is therefore remembered and not tried again. The profile bundle must
    // be open when this is called.
    if (!bundleProfile) {
        const auto asset = profileBundle->Load<SettingsAsset>();
        bundleProfile = asset ? SettingTables::Read<CarSettingProfile>(asset->json, asset->name) : std::nullopt;
    }
    return *bundleProfile;
}

Routine CarLoadingView::LoadWheelParts() {
    using Pair = std::pair<WheelHelper::Prefab, WheelHelper::Prefab>;
    // One pair serves all the parts: `store` fills it and `keep` copies it into the wheels. Each
    // load must be followed by its `keep` before the next load overwrites the pair.
    Pair models;
    auto store = [&models](WheelHelper::Prefab front, WheelHelper::Prefab rear) {
        models = {std::move(front), std::move(rear)};
    };
    // Each part's models go into both axles' factory wheels; a missing one is logged and, but for
    // the factory rims, makes the wheels incomplete.
    auto keep = [this, &models](std::shared_ptr<const Template> Wheel::*slot, int Wheel::*id, const char* line,
                                bool required) {
        profile->FrontWheel.*slot = models.first;
        profile->RearWheel.*slot = models.second;
        // Both axles need their model: with only the front one loaded, the part still counts as
        // missing.
        if (models.first && models.second) return true;
        Debug::LogError(Formatted(line, profile->FrontWheel.*id, profile->RearWheel.*id));
        if (required) wheelPartsComplete = false;
        return false;
    };
    // Read ahead on the workers; the loads below still open the parts one at a time, in order.
    PrefetchWheelParts();

    co_await WheelHelper::LoadBundle(profile->FrontWheel.BrakeDiscId, profile->RearWheel.BrakeDiscId,
                                     WheelHelper::OrEmpty(ConfigHelper::Brakedisc()), store, AssetType::BrakeDisc);
    keep(&Wheel::BrakeDiscObj, &Wheel::BrakeDiscId, "刹车盘：{0}-{1}", true);
    co_await WheelHelper::LoadBundle(profile->FrontWheel.CaliperId, profile->RearWheel.CaliperId,
                                     WheelHelper::OrEmpty(ConfigHelper::Calipers()), store, AssetType::Caliper);
    keep(&Wheel::CaliperObj, &Wheel::CaliperId, "卡钳：{0}-{1}", true);
    co_await WheelHelper::LoadBundle(profile->FrontWheel.NutId, profile->RearWheel.NutId,
                                     WheelHelper::OrEmpty(ConfigHelper::Nuts()), store, AssetType::Nut);
    keep(&Wheel::NutObj, &Wheel::NutId, "螺母：{0}-{1}", true);
    // The style's original rims are tried first. If either axle has none, both are looked up again
    // in the general rim list, and only a miss there makes the wheels incomplete.
    co_await WheelHelper::LoadOriginalRim(profile->FrontWheel.RimId, profile->RearWheel.RimId,
                                          styleContent->OriginalRims, store);
    if (!keep(&Wheel::RimObj, &Wheel::RimId, "原装轮圈：{0}-{1}", false)) {
        co_await WheelHelper::LoadBundle(profile->FrontWheel.RimId, profile->RearWheel.RimId,
                                         WheelHelper::OrEmpty(ConfigHelper::Rims()), store, AssetType::Rim);
        keep(&Wheel::RimObj, &Wheel::RimId, "轮圈：{0}-{1}", true);
    }
    co_await WheelHelper::LoadBundle(profile->FrontWheel.TireId, profile->RearWheel.TireId,
                                     WheelHelper::OrEmpty(ConfigHelper::Tires()), store, AssetType::Tire);
    keep(&Wheel::TireObj, &Wheel::TireId, "轮胎：{0}-{1}", true);
    // Released once the parts are loaded and the bytes read ahead have served their purpose.
    wheelPartPrefetches.clear();
}

void CarLoadingView::PrefetchWheelParts() {
    // Safe to call every frame: it returns until the profile bundle is open and the product tables
    // are ready, and then does its work once.
    if (wheelPartsPrefetched || !profileBundle || profileBundle->Progress() != 2 || !ConfigHelper::ProductReady())
        return;
    // Raised before the profile is read, so that an unreadable one does not bring the method back
    // here each frame.
    wheelPartsPrefetched = true;
    const std::optional<CarSettingProfile>& read = BundleProfile();
    if (!read) return;
    const Wheel& front = read->FrontWheel;
    const Wheel& rear = read->RearWheel;
    std::vector<std::string> caches;
    auto add = [&caches](std::vector<std::string> more) { caches.insert(caches.end(), more.begin(), more.end()); };
    add(WheelHelper::BundleCaches(front.BrakeDiscId, rear.BrakeDiscId, WheelHelper::OrEmpty(ConfigHelper::Brakedisc()),
                                  AssetType::BrakeDisc));
    add(WheelHelper::BundleCaches(front.CaliperId, rear.CaliperId, WheelHelper::OrEmpty(ConfigHelper::Calipers()),
                                  AssetType::Caliper));
    add(WheelHelper::BundleCaches(front.NutId, rear.NutId, WheelHelper::OrEmpty(ConfigHelper::Nuts()), AssetType::Nut));
    // Only the original rims are read ahead. If they turn out to be missing, LoadWheelParts loads
    // the fallback from the rim list without a prefetch.
    if (const auto& content = ConfigHelper::CarTypeContent())
        for (const auto& style : content->CarStyles)
            if (style.Id == carItem->Style->Id)
                add(WheelHelper::OriginalRimCaches(front.RimId, rear.RimId, style.OriginalRims));
    add(WheelHelper::BundleCaches(front.TireId, rear.TireId, WheelHelper::OrEmpty(ConfigHelper::Tires()),
                                  AssetType::Tire));
    wheelPartPrefetches = BundleHelper::PrefetchLargestFirst(std::move(caches));
    // The assembly's kits open the factory exhaust; read ahead, it opens without a worker's round trip.
    if (const Models::CarKit* exhaust = CarHelper::ExhaustOriginal(); exhaust && !exhaust->Bundle.empty())
        exhaustPrefetch = BundleHelper::Prefetch(KitHelper::BundleCache(*exhaust));
}

void CarLoadingView::Return() {
    // Once is enough: a second failure arriving before the screen is gone must not close the one below.
    if (readyExit) return;
    // Raised before the view is removed, because OnDestroy decides by it whether to release the
    // car.
    readyExit = true;
    // With no item or the target None the view just takes itself away. Otherwise it goes back to
    // the screen below, or to the home view when there is none.
    if (!carItem || carItem->TargetView == Models::CarLoadedTargetView::None) {
        UIManager::Remove(this);
    } else if (UIManager::PreviousView()) {
        ViewBehaviour::Return();
    } else {
        UIManager::Remove(this);
        UIManager::ShowHomeView();
    }
}

void CarLoadingView::HandleLog(LogQueue& queue, const std::string& condition, const std::string& stackTrace,
                               LogType type) {
    // Ordinary messages, warnings and errors are dropped; only exceptions count as a failed load.
    if (type != LogType::Exception) return;
    // The call comes on whichever thread logged, so the queue is touched only under its lock and
    // nothing is shown from here.
    const std::lock_guard lock(queue.mutex);
    queue.records.emplace_back(condition, stackTrace);
}

void CarLoadingView::AttachLogHook() {
    // A second call keeps the existing subscription, so no exception is queued twice.
    if (logHook) return;
    // The hook holds the queue, not the screen: a call on another thread may come after the screen.
    logHook = Debug::OnLogMessage().Subscribe([queue = logQueue](const std::string& message, LogType type) {
        HandleLog(*queue, message, std::string(), type);
    });
}

void CarLoadingView::DetachLogHook() { logHook.Reset(); }

void CarLoadingView::DrainLog() {
    std::vector<std::pair<std::string, std::string>> records;
    {
        // The records are swapped out under the lock and reported after it is released. An
        // exception logged while reporting goes through HandleLog, which needs the same lock.
        const std::lock_guard lock(logQueue->mutex);
        records.swap(logQueue->records);
    }
    for (const auto& [condition, stackTrace] : records) {
        EventHelper::ErrorHandle(-1, "加载车型失败！");
        FeedbackHelper::ReportLog(condition, stackTrace);
    }
}

void CarLoadingView::OnDestroy() {
    LoadAnimeHelper::Close();
    // Raised only by Return. After a finished load the assembled car still uses these bundles, so
    // they must not be destroyed then.
    if (readyExit) {
        CarHelper::UnLoad();
        if (seriesBundle) seriesBundle->Destroy(true);
        // Once loaded, the base assets serve later cars as well; the bundle is released only if
        // the load stopped before that.
        if (!baseAssetsLoaded && baseAssetsBundle) baseAssetsBundle->Destroy(true);
        if (profileBundle) profileBundle->Destroy(true);
    }
    DetachLogHook();
    CameraHelper::HideBlurEasing();
}
