#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/FollowRotationBehaviour.h"
#include "Configs/ColorConfig.h"
#include "DevServerProcess.h"
#include "Helper/BaseAssetHelper.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/EnvironmentHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/PlanHelper.h"
#include "Models/HSBColor.h"
#include "UIExtensions/UIManager.h"
#include "Views/Loading/CarLoadingView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Render/Texture.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UI/Text.h"
#include "support/ContentFixture.h"

using namespace engine;
using testing_support::DevServerProcess;

// The screens around the car-loading screen: the one it was opened from and the one it hands over to.
class LoadingTestListView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(LoadingTestListView)
};
ENGINE_REGISTER_COMPONENT(LoadingTestListView)
class LoadingTestHubView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(LoadingTestHubView)
};
ENGINE_REGISTER_COMPONENT(LoadingTestHubView)

namespace {

// The car-loading screen in-process against the devserver and its sample content: the generated car
// in series 101 (models 1011, 1012) and 201 (model 2011), the showroom environment, faults injected
// over the devserver's control address.
class CarLoadingTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Time::SetClock(std::make_unique<SteppedClock>(kStep));
        WriteResource("UI/LoadingTestListView",
                      R"({"name":"LoadingTestListView","rect":{},"components":[{"type":"LoadingTestListView"}]})");
        WriteResource("UI/LoadingTestHubView",
                      R"({"name":"LoadingTestHubView","rect":{},"components":[{"type":"LoadingTestHubView"}]})");
        SceneObject* camera = vantor_->GetTransform()->Find("Main Camera")->GetSceneObject();
        SceneObject::Create("BlurTarget", camera->GetTransform())->SetActive(false);
        auto* rig = camera->Add<FollowRotationBehaviour>();
        rig->target = SceneObject::Create("CameraTarget", vantor_->GetTransform())->GetTransform();
        CameraHelper::Main = camera->Get<Camera>();
        before_ = vantor_->GetTransform()->ChildCount();

        server = std::make_unique<DevServerProcess>(root_ / "server", root_ / "server.log",
                                                    std::vector<std::string>{"--faults-enabled"});
        ConfigHelper::Init();
        APIHelper::Init(server->Address(), server->MallAddress(), storageKey_, "device-loading");
        ConfigHelper::SyncWebConfig(true);
        ASSERT_TRUE(Run([] { return ConfigHelper::IsReady(); }));
        toastToken =
            EventHelper::OnErrorEvent.Subscribe([this](int, const std::string& text) { toasts.push_back(text); });
        UIManager::Show("LoadingTestListView");
    }
    void TearDown() override {
        EventHelper::OnErrorEvent.Unsubscribe(toastToken);
        ContentFixture::TearDown();
    }
    // Frames a little real time apart until done; false after 8000.
    static bool Run(const std::function<bool()>& done) {
        return Engine::RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                return done();
            },
            8000);
    }
    static Models::CarItem Item(int styleId,
                                Models::CarLoadedTargetView target = Models::CarLoadedTargetView::CustomizeView) {
        Models::CarItem item;
        for (const Models::CarBrand& brand : ConfigHelper::GetFilterCars())
            for (const Models::CarType& type : brand.Types)
                for (const Models::CarStyle& style : type.Styles)
                    if (style.Id == styleId) {
                        item.Brand = std::make_shared<Models::CarBrand>(brand);
                        item.Type = std::make_shared<Models::CarType>(type);
                        item.Style = std::make_shared<Models::CarStyle>(style);
                    }
        item.TargetView = target;
        item.CustomizeView = "LoadingTestHubView";
        return item;
    }
    // Opens the screen and runs it to its end, keeping every percentage text it showed.
    bool Load(const Models::CarItem& item) {
        texts.clear();
        UIManager::Show("CarLoadingView", item);
        return Run([this] {
            if (auto* view = LoadAnimeHelper::LoadAnimeView())
                if (auto* text = view->GetTransform()->Find("Progress")->Get<Text>();
                    text && (texts.empty() || texts.back() != text->text))
                    texts.push_back(text->text);
            return !UIManager::GetView<CarLoadingView>();
        });
    }
    std::vector<int> Percentages() const {
        std::vector<int> numbers;
        for (const std::string& text : texts)
            if (!text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
                numbers.push_back(std::stoi(text));
        return numbers;
    }
    int Fetched(const std::string& path) const {
        const std::string log = server->Log(), line = "GET /assets/" + path + " 200";
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }
    // Nothing of a car is left: no car tree under "/Vantor", no car item, no bundles.
    void ExpectNothingLoaded() const {
        EXPECT_FALSE(CarHelper::Car);
        EXPECT_FALSE(CarHelper::CarItem);
        EXPECT_FALSE(CarHelper::Bundle() || CarHelper::ProfileBundle());
        EXPECT_EQ(vantor_->GetTransform()->ChildCount(), before_);
        EXPECT_FALSE(UIManager::GetView<CarLoadingView>());
        EXPECT_FALSE(LoadAnimeHelper::IsRunning());
        // The bundles read ahead go with the screen, once a worker still reading one lets go.
        EXPECT_TRUE(Run([] { return BundlePrefetch::Live() == 0; })) << BundlePrefetch::Live() << " read-ahead kept";
    }

    std::unique_ptr<DevServerProcess> server;
    std::vector<std::string> texts, toasts;
    Event<int, const std::string&>::Token toastToken;
    int before_ = 0;
};

TEST_F(CarLoadingTest, ACarItemIsAssembledInItsEnvironmentAndHandedToTheTargetScreen) {
    ASSERT_TRUE(Load(Item(1011)));
    EXPECT_TRUE(toasts.empty()) << toasts.front();
    ASSERT_TRUE(UIManager::CurrentView);
    EXPECT_EQ(UIManager::CurrentView->TypeName(), "LoadingTestHubView");
    EXPECT_TRUE(CarHelper::Initialized());
    ASSERT_TRUE(CarHelper::Car);
    for (const char* wheel : {"w1", "w2", "w3", "w4"}) {
        Transform* point = CarHelper::Car->GetTransform()->Find(std::string("wheels/") + wheel);
        ASSERT_TRUE(point) << wheel;
        EXPECT_TRUE(point->Find("lunquan") && point->Find("luntai")) << wheel << ": the factory rim and tyre";
    }
    EXPECT_EQ(CarHelper::CarItem->Style->Id, 1011);
    EXPECT_TRUE(PlanHelper::Data());
    EXPECT_TRUE(BaseAssetHelper::bundleHelper);
    EXPECT_EQ(EnvironmentHelper::EnvironmentId(), 1);
    EXPECT_EQ(EnvironmentHelper::EnvironmentType, EnvironmentHelper::Type::Panoramic);
    EXPECT_EQ(CameraHelper::Mode(), CameraHelper::BehaviourMode::Normal);
    EXPECT_FALSE(CameraHelper::Main->GetTransform()->Find("BlurTarget")->GetSceneObject()->ActiveSelf());
    // The cover and AR environments are in the cache for later, not loaded.
    EXPECT_EQ(Fetched("bundles/cover-environment.bundle"), 1);
    EXPECT_EQ(Fetched("bundles/ar-environment.bundle"), 1);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "加载中");
}

struct SplitCase {
    const char* name;
    std::vector<const char*> cachedFirst;  // bundles put into the cache before
    bool secondCar;                        // a first car was loaded in this run
    int seriesStart;                       // the first percentage of the series download
    bool baseFetched;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class PercentageSplit : public CarLoadingTest, public ::testing::WithParamInterface<SplitCase> {};

// The percentage covers only what is downloaded: base 0..30 then series 30..100 with nothing cached,
// the series alone 0..100 with the base cached or in a later car, the base alone 0..100 with only the
// series cached. Each run rises and ends with the loading text.
TEST_P(PercentageSplit, ThePercentageCoversOnlyWhatIsDownloaded) {
    const SplitCase& c = GetParam();
    if (c.secondCar) {
        ASSERT_TRUE(Load(Item(1011, Models::CarLoadedTargetView::None)));
    }
    for (const char* bundle : c.cachedFirst) {
        const std::string path = std::string("bundles/") + bundle + ".bundle";
        const auto base = ConfigHelper::BaseAssetsBundle();
        const std::string cache = std::string(bundle) == "base-assets"
                                      ? CacheHelper::GetCacheName(AssetType::Common, base->Id, path, -1)
                                      : CacheHelper::GetCacheName(AssetType::CarType, 201, path, 201);
        auto helper = std::make_shared<BundleHelper>(path, cache);
        ASSERT_TRUE(Run([&helper] { return helper->Progress() >= 2; }));
        helper->Destroy(true);
    }
    const int baseBefore = Fetched("bundles/base-assets.bundle");
    ASSERT_TRUE(Load(Item(2011)));
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(Fetched("bundles/base-assets.bundle") > baseBefore, c.baseFetched);
    const std::vector<int> percent = Percentages();
    ASSERT_FALSE(percent.empty());
    EXPECT_TRUE(std::is_sorted(percent.begin(), percent.end()));
    EXPECT_LE(percent.back(), 100);
    EXPECT_EQ(percent.front(), 0);
    if (c.seriesStart >= 0) {
        EXPECT_NE(std::find(percent.begin(), percent.end(), c.seriesStart), percent.end())
            << "the series download starts there";
    }
    EXPECT_EQ(texts.back(), "加载中");
}

INSTANTIATE_TEST_SUITE_P(Cache, PercentageSplit,
                         ::testing::Values(SplitCase{"NothingCached", {}, false, 30, true},
                                           SplitCase{"BaseCached", {"base-assets"}, false, 0, false},
                                           SplitCase{"SeriesCached", {"series-201"}, false, -1, true},
                                           SplitCase{"SecondCar", {}, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlowCase {
    const char* bundle;  // sent slowly, nothing cached
    int from, to;        // its share of the percentage
};

void PrintTo(const SlowCase& c, std::ostream* out) { *out << c.bundle; }

class ASlowDownload : public CarLoadingTest, public ::testing::WithParamInterface<SlowCase> {};

// A bundle that takes its time: the percentage moves through its share while the bytes come in, and
// shows the whole share once they are in.
TEST_P(ASlowDownload, MovesThePercentageThroughItsShare) {
    const SlowCase& c = GetParam();
    ASSERT_TRUE(server->AddFault(std::string(R"({"path":"assets/bundles/)") + c.bundle +
                                 R"(.bundle","kind":"slow","value":2000})"));
    ASSERT_TRUE(Load(Item(1011)));
    EXPECT_TRUE(toasts.empty());
    const std::vector<int> percent = Percentages();
    EXPECT_TRUE(std::is_sorted(percent.begin(), percent.end()));
    const auto within = std::count_if(percent.begin(), percent.end(), [&c](int p) { return p > c.from && p < c.to; });
    EXPECT_GE(within, 5) << "percentages between " << c.from << " and " << c.to << " while the bytes come in";
    EXPECT_NE(std::find(percent.begin(), percent.end(), c.to), percent.end()) << "the download's whole share";
}

INSTANTIATE_TEST_SUITE_P(Bundles, ASlowDownload,
                         ::testing::Values(SlowCase{"base-assets", 0, 30}, SlowCase{"series-101", 30, 100}),
                         [](const auto& info) {
                             std::string name = info.param.bundle;
                             std::erase(name, '-');
                             return name;
                         });

TEST(CarLoadingTargets, TheTargetScreenFollowsThePlanTypeForTheHubs) {
    using T = Models::CarLoadedTargetView;
    struct Case {
        T target;
        int planType;
        const char* screen;
    };
    for (const Case& c : {Case{T::DIYCarView, 0, "DIYCarView"}, Case{T::DIYCarView, 1, "P3dDiyCarView"},
                          Case{T::P3dDiyCarView, 0, "DIYCarView"}, Case{T::P3dDiyCarView, 1, "P3dDiyCarView"},
                          Case{T::FactoryView, 1, "FactoryView"}, Case{T::CustomizeView, 0, "MyView"},
                          Case{T::None, 0, ""}, Case{T::SeatCarView, 0, ""}}) {
        Models::CarItem item;
        item.TargetView = c.target;
        item.CustomizeView = "MyView";
        EXPECT_EQ(CarLoadingView::TargetViewName(item, c.planType), c.screen) << int(c.target) << " " << c.planType;
    }
}

TEST_F(CarLoadingTest, WithoutATargetScreenTheCarStaysAndTheScreenRemovesItself) {
    ASSERT_TRUE(Load(Item(1011, Models::CarLoadedTargetView::None)));
    EXPECT_TRUE(CarHelper::Initialized());
    EXPECT_EQ(UIManager::GetView<LoadingTestHubView>(), nullptr);
}

// A screen that cannot be had: the car is not left without one, the screen below comes back with
// the message and nothing stays loaded.
TEST_F(CarLoadingTest, ATargetScreenThatDoesNotExistBringsBackTheScreenBelow) {
    Models::CarItem item = Item(1011);
    item.CustomizeView = "NoSuchView";
    ASSERT_TRUE(Load(item));
    EXPECT_EQ(toasts, std::vector<std::string>{"该功能尚未上线"});
    ExpectNothingLoaded();
    ASSERT_TRUE(UIManager::CurrentView);
    EXPECT_EQ(UIManager::CurrentView->TypeName(), "LoadingTestListView");
    EXPECT_TRUE(UIManager::CurrentView->GetSceneObject()->ActiveSelf());
}

// A slow link that keeps answering is waited for however long it takes: the series' product lists
// arrive after more than a minute of the app's clock (two seconds a frame), and the car loads.
TEST_F(CarLoadingTest, ASlowButSteadyServerIsWaitedForPastAMinute) {
    Time::SetClock(std::make_unique<SteppedClock>(2.0));
    ASSERT_TRUE(
        server->AddFault(R"({"path":"Api/ProductResource/GetContent","kind":"delay","value":1500,"count":-1})"));
    const float start = Time::UnscaledTime();
    float productsAt = -1;
    UIManager::Show("CarLoadingView", Item(1011));
    ASSERT_TRUE(Run([&productsAt] {
        if (productsAt < 0 && ConfigHelper::ProductReady()) productsAt = Time::UnscaledTime();
        return !UIManager::GetView<CarLoadingView>();
    }));
    EXPECT_GT(productsAt - start, 60);
    EXPECT_TRUE(toasts.empty()) << toasts.front();
    EXPECT_TRUE(CarHelper::Initialized());
    ASSERT_TRUE(UIManager::CurrentView);
    EXPECT_EQ(UIManager::CurrentView->TypeName(), "LoadingTestHubView");
}

struct LeaveCase {
    const char* bundle;  // the download under way when the user leaves
};

class LeavingDuringADownload : public CarLoadingTest, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving with the return button while a download is under way: the download is disposed, nothing is
// left in the scene and the screen below shows again.
TEST_P(LeavingDuringADownload, LeavesNothingBehind) {
    const std::string path = std::string("assets/bundles/") + GetParam().bundle + ".bundle";
    ASSERT_TRUE(server->AddFault(R"({"path":")" + path + R"(","kind":"delay","value":4000})"));
    UIManager::Show("CarLoadingView", Item(1011));
    // The downloads before it are done well within this; that one is held back.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    Run([until] { return std::chrono::steady_clock::now() > until; });
    Ref<CarLoadingView> view = UIManager::GetView<CarLoadingView>();
    ASSERT_TRUE(view);
    Click(view->GetTransform()->Find("TopMenu/LeftJustify/Return")->GetSceneObject());
    Frames(3);
    ExpectNothingLoaded();
    EXPECT_EQ(UIManager::CurrentView->TypeName(), "LoadingTestListView");
    EXPECT_TRUE(UIManager::CurrentView->GetSceneObject()->ActiveSelf());
    if (std::string(GetParam().bundle) == "base-assets") {
        EXPECT_FALSE(CarLoadingView::BaseAssetsLoaded()) << "the next car downloads it again";
    }
    // And the next try goes through.
    ASSERT_TRUE(Load(Item(1011)));
    EXPECT_TRUE(CarHelper::Initialized());
}

INSTANTIATE_TEST_SUITE_P(Bundles, LeavingDuringADownload,
                         ::testing::Values(LeaveCase{"base-assets"}, LeaveCase{"series-101"}, LeaveCase{"profile-1011"},
                                           LeaveCase{"part-rim"}),
                         [](const auto& info) {
                             std::string name = info.param.bundle;
                             std::erase(name, '-');
                             return name;
                         });

// The second car of a run, all its bundles cached: leaving in its first frames, while the series
// and profile are still read ahead, stops the load as cleanly, and the car loads afterwards.
TEST_F(CarLoadingTest, LeavingWhileTheCachedBundlesAreReadAheadLeavesNothingBehind) {
    ASSERT_TRUE(Load(Item(1011)));
    CarHelper::UnLoad();
    for (int frames : {0, 1, 2}) {
        UIManager::Show("CarLoadingView", Item(1011));
        Engine::RunFrames(frames);
        Ref<CarLoadingView> view = UIManager::GetView<CarLoadingView>();
        ASSERT_TRUE(view) << frames;
        view->Return();
        Frames(3);
        ExpectNothingLoaded();
    }
    ASSERT_TRUE(Load(Item(1011)));
    EXPECT_TRUE(CarHelper::Initialized());
    EXPECT_TRUE(toasts.empty()) << toasts.front();
}

struct FailCase {
    const char* bundle;
    std::vector<std::string> toasts;
};

class ADownloadFailingOnce : public CarLoadingTest, public ::testing::WithParamInterface<FailCase> {};

// Each bundle download failing once (HTTP 500): the screen shows its message and leaves, nothing is
// half-loaded, and the next try loads the car.
TEST_P(ADownloadFailingOnce, ShowsItsMessageAndTheRetrySucceeds) {
    const FailCase& c = GetParam();
    ASSERT_TRUE(server->AddFault(std::string(R"({"path":"assets/bundles/)") + c.bundle +
                                 R"(.bundle","kind":"status","value":500})"));
    ASSERT_TRUE(Load(Item(1011)));
    EXPECT_EQ(toasts, c.toasts);
    ExpectNothingLoaded();
    EXPECT_EQ(UIManager::CurrentView->TypeName(), "LoadingTestListView");

    toasts.clear();
    ASSERT_TRUE(Load(Item(1011)));
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(CarHelper::Initialized());
    EXPECT_EQ(UIManager::CurrentView->TypeName(), "LoadingTestHubView");
}

INSTANTIATE_TEST_SUITE_P(Bundles, ADownloadFailingOnce,
                         ::testing::Values(FailCase{"base-assets", {"获取基础资源失败"}},
                                           FailCase{"series-101", {"获取车系资源失败"}},
                                           FailCase{"profile-1011", {"车型配置文件不存在！", "该车型尚未配置！"}},
                                           // The wheel part loading tells its own failure first.
                                           FailCase{"part-tyre", {"获取资源失败！", "获取车系资源失败"}}),
                         [](const auto& info) {
                             std::string name = info.param.bundle;
                             std::erase(name, '-');
                             return name;
                         });

// The environment is no part of the car: when it cannot be had the car is shown without it, and the
// next car asks for it again.
TEST_F(CarLoadingTest, AFailedEnvironmentDownloadIsToldAndTheCarIsShownWithoutIt) {
    ASSERT_TRUE(server->AddFault(R"({"path":"assets/bundles/environment.bundle","kind":"status","value":500})"));
    ASSERT_TRUE(Load(Item(1011)));
    EXPECT_EQ(toasts, std::vector<std::string>{"获取环境资源失败！"});
    EXPECT_TRUE(CarHelper::Initialized());
    EXPECT_EQ(EnvironmentHelper::EnvironmentId(), -1);
    CarHelper::UnLoad();
    toasts.clear();
    ASSERT_TRUE(Load(Item(1012)));
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(EnvironmentHelper::EnvironmentId(), 1);
}

// An exception logged on another thread while the car loads: one toast, raised on the main thread, and
// the loading goes on.
TEST_F(CarLoadingTest, AnExceptionLoggedOnAnotherThreadIsToldOnTheMainThreadAndLoadingGoesOn) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> raisedOn;
    const auto token = EventHelper::OnErrorEvent.Subscribe(
        [&](int, const std::string&) { raisedOn.push_back(std::this_thread::get_id()); });
    UIManager::Show("CarLoadingView", Item(1011));
    Frames(2);
    std::thread([] { Debug::LogException("worker failed"); }).join();
    ASSERT_TRUE(Run([] { return !UIManager::GetView<CarLoadingView>(); }));
    EventHelper::OnErrorEvent.Unsubscribe(token);
    EXPECT_EQ(toasts, std::vector<std::string>{"加载车型失败！"});
    EXPECT_EQ(raisedOn, std::vector<std::thread::id>{main});
    EXPECT_TRUE(CarHelper::Initialized());
}

}  // namespace

namespace {

// The sample car in the showroom, drawn offscreen: its right front door, which faces the showroom's
// key light, seen from a little off its normal.
class ShowroomPaint : public CarLoadingTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, 960, 540));
        CarLoadingTest::SetUp();
        ASSERT_TRUE(Load(Item(1011, Models::CarLoadedTargetView::None)));
        SceneObject::Find("/UICanvas")->SetActive(false);
        Camera* camera = CameraHelper::Main;
        camera->Get<FollowRotationBehaviour>()->SetEnabled(false);
        Transform* car = CarHelper::Car->GetTransform();
        const Vector3 door = car->TransformPoint(kDoor);
        const Vector3 look = car->TransformDirection(Vector3{-0.85f, -0.45f, -0.3f}.Normalized());
        camera->GetTransform()->SetPosition(door - look * 3.5f);
        camera->GetTransform()->SetRotation(
            Quaternion::Euler(std::atan2(-look.y, std::hypot(look.x, look.z)) * Math::Rad2Deg,
                              std::atan2(look.x, look.z) * Math::Rad2Deg, 0));
    }
    void TearDown() override {
        CarLoadingTest::TearDown();
        Display::Close();
    }
    // The body painted as the paint screen paints it when a swatch is picked.
    static void Paint(Color swatch) {
        ColorHelper::PartialId = "body";
        auto records = CarHelper::GetColorConfigs(ColorHelper::PartialId, false);
        for (auto& record : records) {
            record = std::make_shared<Configs::ColorConfig>(*record);
            record->Color = static_cast<std::string>(HSBColor(swatch));
            record->SubColor = static_cast<std::string>(HSBColor(Color::White()));
            record->MatCode = ColorHelper::DefaultMaterial;
            record->Original = false;
        }
        ColorHelper::ChangePaint(records);
    }
    // The drawn colour around a point of the car, averaged over a few pixels, in 0..255.
    Vector3 Drawn(Vector3 local) {
        const Vector3 at =
            CameraHelper::Main->WorldToScreenPoint(CarHelper::Car->GetTransform()->TransformPoint(local));
        Vector3 sum;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Color c = frame->GetPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                sum = sum + Vector3{c.r, c.g, c.b};
            }
        return sum * (255.0f / 25);
    }
    void Draw() {
        Frames(3);
        frame = std::make_unique<Texture2D>(Screen::Width(), Screen::Height());
        frame->ReadPixels({0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, 0, 0);
    }

    static constexpr Vector3 kDoor{0.92f, 0.6f, 0.45f};
    std::unique_ptr<Texture2D> frame;
};

// Within 12% of full scale, each channel: the swatch as it reads on the panel.
TEST_F(ShowroomPaint, APickedColourReadsAsItselfOnTheDoorFacingTheKeyLight) {
    for (Vector3 swatch : {Vector3{255, 106, 0}, Vector3{30, 90, 200}, Vector3{235, 235, 235}, Vector3{40, 40, 44}}) {
        Paint({swatch.x / 255, swatch.y / 255, swatch.z / 255, 1});
        Draw();
        const Vector3 door = Drawn(kDoor);
        for (float channel : {door.x - swatch.x, door.y - swatch.y, door.z - swatch.z})
            EXPECT_LE(std::abs(channel), 0.12f * 255) << "swatch " << swatch.x << " " << swatch.y << " " << swatch.z
                                                      << " drawn " << door.x << " " << door.y << " " << door.z;
    }
}

// The body shadow under the car darkens the floor it lies on, out to its faint edge.
TEST_F(ShowroomPaint, TheBodyShadowOnlyDarkensTheFloor) {
    Draw();
    for (float z : {-1.2f, 0.0f, 1.2f}) {
        const Vector3 floor = Drawn({1.35f, 0.005f, z});
        for (float x : {0.95f, 1.0f, 1.05f, 1.09f}) {
            const Vector3 shadow = Drawn({x, 0.005f, z});
            EXPECT_TRUE(shadow.x <= floor.x + 0.5f && shadow.y <= floor.y + 0.5f && shadow.z <= floor.z + 0.5f)
                << "at " << x << " " << z << ": " << shadow.x << " " << shadow.y << " " << shadow.z
                << " over the floor's " << floor.x << " " << floor.y << " " << floor.z;
        }
    }
}

}  // namespace
