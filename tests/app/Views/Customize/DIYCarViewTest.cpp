/*
 * Tests the customizing hub: the menu that a car and its series content allow, the folding groups,
 * the handover of the tool bar to part screens, the ways out, the adverts shown on opening and the
 * reduced hub for spray-paint plans. Most tests start the app, sync series content if needed, then
 * let OpenHub load a generated car from enciphered bundles and add the hub. Series content, build
 * settings and stored adverts have to be in place before that step. Small registered components
 * take the place of the screens the hub opens, and one of them records the adverts it receives.
 * One test also draws the hub offscreen and counts pixels.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Render/Light.h"
#include "engine/Render/Texture.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/Input.h"
#include "engine/Xxtea.h"
#include "engine/UI/Button.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"
#include "Models/SettingTables.h"
#include "support/CarPicture.h"
#include "support/ContentFixture.h"
#include "UIExtensions/UIManager.h"
#include "Utility/PathHelper.h"
#include "Utility/Step.h"
#include "Views/Customize/DIYCarView.h"
#include "Views/Customize/P3dDiyCarView.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Home/HomeView.h"

using namespace engine;

namespace {

// Neighbouring string literals are joined at compile time, so the macro can stand between two raw
// strings and drop the same rect into each template.
#define FILL R"("rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] })"
constexpr const char* kToolBar =
    R"({ "name": "ToolsView", "layer": "UI", )" FILL R"(, "components": [ { "type": "ToolsView" } ] })";
// Part screens, the plan dialog and the advert overlay, as far as the hub sees them.
std::string StandInScreen(const std::string& name) {
    // The name is pasted into the JSON without escaping, so it must not contain quotes or
    // backslashes.
    return R"({ "name": ")" + name +
           R"(", "layer": "UI", )" FILL R"(, "components": [ { "type": "HubTestScreen" } ] })";
}
constexpr const char* kPlanDialog =
    R"({ "name": "EditPlanView", "layer": "UI", )" FILL R"(, "components": [ { "type": "HubTestScreen" } ] })";
constexpr const char* kAdvert =
    R"({ "name": "ADView", "layer": "UI", )" FILL R"(, "components": [ { "type": "HubTestAdvert" } ] })";
#undef FILL

// Does nothing; the hub just needs a registered view that it can open by name.
class HubTestScreen : public ViewBehaviour {
public:
    ENGINE_COMPONENT(HubTestScreen)
};
ENGINE_REGISTER_COMPONENT(HubTestScreen)

// Keeps the advert scheme it was opened with.
class HubTestAdvert : public ViewBehaviour {
public:
    ENGINE_COMPONENT(HubTestAdvert)
    void PassValue(const ViewModel& model) override { shown.push_back(std::any_cast<Models::ADScheme>(model)); }
    // Static, so the record survives the advert view itself. It also survives from test to test,
    // which is why SetUp clears it.
    static std::vector<Models::ADScheme> shown;
};
std::vector<Models::ADScheme> HubTestAdvert::shown;
ENGINE_REGISTER_COMPONENT(HubTestAdvert)

// Reads the tool bar's two histories (members of the bar that only it and its kind reach).
struct Histories : ToolsView {
    // Naming the member through the derived struct satisfies protected access, while the pointer
    // still has the type "member of ToolsView". It can therefore be applied to any bar, although
    // no Histories object is ever created.
    static int Hub(const ToolsView& bar) { return (bar.*(&Histories::globalUndoRedo)).HistoryCount(); }
    static int PartScreen(const ToolsView& bar) { return (bar.*(&Histories::singleUndoRddo)).HistoryCount(); }
};

// A step from 0 to 1 whose apply function does nothing. The tests look at which history counts it,
// not at its effect.
std::unique_ptr<IStep> KeyframeStep() {
    return std::make_unique<Step<int>>(
        0, 1, [](const int&) {}, true);
}

// --- the gating rule

struct GatingCase {
    const char* name;
    // The flags are filled in by position, so a changed member order would silently change what
    // the cases mean.
    DIYCarView::MenuContent content;
    std::vector<std::string> off;  // the gating names switched off, in resource order
};
void PrintTo(const GatingCase& c, std::ostream* os) { *os << c.name; }

class MenuGatingTest : public ::testing::TestWithParam<GatingCase> {};

TEST_P(MenuGatingTest, SwitchesOffTheNamesTheCarLacks) {
    const GatingCase& c = GetParam();
    // The list has names that no flag concerns, such as the last but one, and one name twice. The
    // gating may touch neither the unrelated entries nor the second record.
    std::vector<FuncAuthority> records = {{"外观", "Menus/Exterior", true},
                                          {"外观-套件", "Menus/ExteriorSub/Kit", true},
                                          {"外观-选装", "Menus/ExteriorSub/Optional", true},
                                          {"内饰", "Menus/Interior", true},
                                          {"内饰-套件", "a", true},
                                          {"内饰-选装", "b", true},
                                          {"性能-排气", "Menus/PerformanceSub/Exhaust", true},
                                          {"其他", "Menus/Recommend", true},
                                          {"外观-选装", "second record of a name", true}};
    DIYCarView::SwitchOffGating(records, c.content);
    std::vector<std::string> off;
    // Collected in list order, so a case must list its expected names in that order too.
    for (const FuncAuthority& r : records)
        if (!r.Enable) off.push_back(r.Name);
    EXPECT_EQ(off, c.off);
    EXPECT_TRUE(records.back().Enable) << "only the first record of a name is switched off";
}

// By position, the first two flags decide the exterior entries, the next three the interior ones
// and the last one the exhaust.
constexpr DIYCarView::MenuContent kEverything{true, true, true, true, true, true};
// When everything in a group is missing, the group's own name goes off and its sub-entries are
// left alone: false for both exterior flags gives just the first name, not the kit and option
// names. When one half is missing, that half's sub-entry goes off instead. The empty content in
// the last case means nothing is offered, so both groups and the exhaust go.
INSTANTIATE_TEST_SUITE_P(
    DIYCarView, MenuGatingTest,
    ::testing::Values(
        GatingCase{"EverythingOffered", kEverything, {}},
        GatingCase{"NoExteriorPartsHideOnlyTheExteriorGroup", {false, false, true, true, true, true}, {"外观"}},
        GatingCase{"KitsWithoutOptionalParts", {true, false, true, true, true, true}, {"外观-选装"}},
        GatingCase{"OptionalPartsWithoutKits", {false, true, true, true, true, true}, {"外观-套件"}},
        GatingCase{"SeriesWithoutInteriorKitsHidesTheInterior", {true, true, false, false, false, true}, {"内饰"}},
        GatingCase{"InteriorKitsWithoutInteriorOptionalParts", {true, true, true, true, false, true}, {"内饰-选装"}},
        GatingCase{"InteriorOptionalPartsWithoutInteriorKits", {true, true, true, false, true, true}, {"内饰-套件"}},
        GatingCase{"OnlyFactoryExhausts", {true, true, true, true, true, false}, {"性能-排气"}},
        GatingCase{"NothingOffered", {}, {"外观", "内饰", "性能-排气"}}));

TEST(MenuGatingResourceTest, AResourceNotListingANameSkipsItAndKeepsItsOwnSwitches) {
    std::vector<FuncAuthority> records = {{"外观-套件", "Menus/ExteriorSub/Kit", false},
                                          {"排行", "Menus/Recommend", false}};
    // The group names the rule would switch off are not in this list. They must be skipped, not
    // added, so the size stays 2.
    DIYCarView::SwitchOffGating(records, {});
    EXPECT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].Enable) << "the resource's own switch stays";
    EXPECT_FALSE(records[1].Enable);
    // The kit entry starts switched on this time. With kits and options both missing the rule aims
    // at the group, which is not listed, so the kit entry stays on.
    records = {{"外观-套件", "Menus/ExteriorSub/Kit", true}};
    DIYCarView::SwitchOffGating(records, {});
    EXPECT_TRUE(records[0].Enable) << "the exterior group as a whole is what goes when neither kits nor options exist";
}

// --- the hub over the generated car

class DIYCarViewTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // Adverts recorded by an earlier test would otherwise be counted in this one.
        HubTestAdvert::shown.clear();
        WriteResource("UI/ToolsView", kToolBar);
        // The hub hides entries whose screen has no resource, so these templates have to exist
        // before a hub is opened.
        for (const char* screen : {"ShockView", "ExhaustPipeView", "InteriorLoadingView", "InteriorView",
                                   "WindowGlassView", "LampShellView", "DecalView", "LightingView"})
            WriteResource(std::string("UI/") + screen, StandInScreen(screen));
        WriteResource("UI/EditPlanView", kPlanDialog);
        WriteResource("UI/ADView", kAdvert);
    }

    // The series content of series 10 with these kits and interiors, as the car-loading screen syncs it.
    void SyncSeries(std::vector<std::string> kitCodes, std::vector<std::string> interiorCodes) {
        Models::CarTypeContent content;
        for (auto& code : kitCodes) content.CarKits.push_back(Models::CarKit{.Code = code});
        for (auto& code : interiorCodes) content.InteriorKits.push_back(Models::InteriorKit{.Code = code});
        SyncStoredSeries(content);
    }

    // A test bundle as the download cache holds it, opened in the foreground.
    std::shared_ptr<BundleHelper> Open(const std::string& name) const {
        std::ifstream file(std::string(QUILLANE_TEST_BUNDLES_DIR) + "/" + name + ".bundle", std::ios::binary);
        // The stored bundle is enciphered with the test key, while the cache is read with the
        // fixture's key. The content is therefore deciphered here and enciphered again before it
        // is written.
        const auto plain =
            Xxtea::Decrypt(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), QUILLANE_TEST_BUNDLE_KEY);
        EXPECT_TRUE(plain);
        const auto enciphered = Xxtea::Encrypt(*plain, bundleKey_);
        const std::string cache = CacheHelper::GetCacheName(AssetType::CarStyle, 1, name + ".bundle", 1);
        // Cached files sit in a folder named after their first character: a cache name "ab12" goes
        // to "a/ab12". No separator is added after the base path, so that path has to end with
        // one.
        const std::string path = PathHelper::TemporaryCacheFilePath() + cache.substr(0, 1) + "/" + cache;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the BundleHelper opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(enciphered.data()), static_cast<std::streamsize>(enciphered.size()));
        return std::make_shared<BundleHelper>(name + ".bundle", false, cache);
    }

    // The generated car loaded on a new plan, and the hub added as the car-loading screen adds it.
    DIYCarView* OpenHub(const char* view = "DIYCarView") {
        // The ids tie the test data together: series 10 is what SyncSeries fills, and adverts
        // point to series 10 or model 20. The code "GX01" is also the interior kit code that
        // counts as the model's own.
        auto item = std::make_shared<Models::CarItem>();
        item->Type = std::make_shared<Models::CarType>();
        item->Type->Id = 10;
        item->Style = std::make_shared<Models::CarStyle>();
        item->Style->Id = 20;
        item->Style->Code = "GX01";
        CarHelper::CarItem = item;
        // Uses the same style id as the car item, so that plan and car belong together.
        PlanHelper::NewBlankPlan(20, 0);
        CarHelper::Load({}, Open("car-series"), Open("seriesprofile"), PlanHelper::Data());
        // Loading goes on over several frames, and the hub needs the finished car. A failure is
        // recorded with EXPECT because ASSERT cannot be used in a function that returns a value;
        // callers assert on the hub they get.
        EXPECT_TRUE(Engine::RunUntil([] { return CarHelper::Initialized(); }, 300));
        // The cast also accepts classes derived from DIYCarView, which lets the spray-paint tests
        // open their hub through this helper.
        auto* hub = dynamic_cast<DIYCarView*>(UIManager::Add(view));
        EXPECT_TRUE(hub);
        Frames(40);  // the start routine's wait and the slide-in
        EXPECT_TRUE(hub && hub->tools);
        return hub;
    }

    // A path that does not exist counts as not shown. The whole parent chain has to be active, so
    // an entry inside a folded group reads as hidden too.
    static bool Shown(const DIYCarView* hub, const char* path) {
        const Transform* node = hub->GetTransform()->Find(path);
        return node && node->GetSceneObject()->ActiveInHierarchy();
    }
    // Runs the click handlers directly, without a pointer hit. It therefore works on hidden
    // buttons and ignores whether the hub currently accepts input.
    static void Tap(const Button* button) { button->onClick.Invoke(); }
    // Overlays are found by instance name, which is the template's name followed by "(Clone)".
    static Transform* TopView(const char* name) { return UIManager::topViewRoot->Find(name); }
};

struct HubGatingCase {
    const char* name;
    std::vector<std::string> kits, interiors;
    bool interior, exhaust;
    // Height of the unfolded performance list: 300 for three visible entries, 400 when the exhaust
    // joins them.
    float performanceHeight;
};
void PrintTo(const HubGatingCase& c, std::ostream* os) { *os << c.name; }
class HubGatingTest : public DIYCarViewTest, public ::testing::WithParamInterface<HubGatingCase> {};

// The generated car has neither kits nor optional parts in its profile, so its exterior group never
// shows; the series content decides the interior and the exhaust.
TEST_P(HubGatingTest, ShowsTheMenuTheBuildAndTheCarAllow) {
    const HubGatingCase& c = GetParam();
    Start();
    // The series content must be stored before the hub opens, because the hub sets up its menu
    // from it on the way in.
    SyncSeries(c.kits, c.interiors);
    DIYCarView* hub = OpenHub();
    ASSERT_TRUE(hub);
    EXPECT_FALSE(Shown(hub, "Menus/Exterior"));
    EXPECT_TRUE(Shown(hub, "Menus/Color"));
    EXPECT_EQ(Shown(hub, "Menus/Interior"), c.interior);
    // This entry lies in a group that is still folded, so its own switch is read; Shown would
    // report false in either case.
    EXPECT_EQ(hub->GetTransform()->Find("Menus/PerformanceSub/Exhaust")->GetSceneObject()->ActiveSelf(), c.exhaust);
    EXPECT_FALSE(Shown(hub, "Menus/XiangPian")) << "no air-freshener setting in this build";

    hub->Unfold(hub->PerformanceSub, 320);
    // A frame is a thirtieth of a second, so ten of them outlast the 0.25 s of unfolding.
    Frames(10);
    EXPECT_FLOAT_EQ(hub->ListLayout(hub->PerformanceSub)->preferredHeight, c.performanceHeight)
        << "100 per visible entry";
}

// The two exhaust codes that begin with "Exhaust_Original" count as factory parts and bring no
// exhaust entry, while "Exhaust_Sport" does. A single interior kit is enough for the interior
// entry, whatever its code.
INSTANTIATE_TEST_SUITE_P(
    DIYCarView, HubGatingTest,
    ::testing::Values(HubGatingCase{"BareSeries", {}, {}, false, false, 300},
                      HubGatingCase{
                          "OnlyFactoryExhausts", {"Exhaust_Original", "Exhaust_OriginalV8"}, {"X"}, true, false, 300},
                      HubGatingCase{"SportExhaustAndInteriors", {"Exhaust_Sport"}, {"GX01"}, true, true, 400}));

TEST_F(DIYCarViewTest, OneGroupIsOpenAtATimeAndASecondTapClosesIt) {
    Start();
    DIYCarView* hub = OpenHub();
    ASSERT_TRUE(hub);
    // Looks the layout up on every call and returns a copy, so each check sees the values of that
    // moment.
    const auto layout = [hub](SceneObject* list) { return *hub->ListLayout(list); };

    Tap(hub->Color);
    // The open group is noted at the tap itself, before the list has unfolded.
    EXPECT_EQ(hub->unfoldObject.Get(), hub->ColorSub.Get());
    Frames(9);  // 0.3 s
    EXPECT_FLOAT_EQ(layout(hub->ColorSub).preferredHeight, 600);
    EXPECT_FLOAT_EQ(layout(hub->ColorSub).spacing, 40);
    EXPECT_FLOAT_EQ(layout(hub->ColorSub).preferredWidth, 320) << "the group button's width";
    // Smaller y is lower on the screen. The open list has to push the car window entry below the
    // body entry, and the wheel group further down still.
    const float carWindowY = hub->CarWindow->GetTransform()->Position().y;
    EXPECT_LT(carWindowY, hub->CarBody->GetTransform()->Position().y);
    EXPECT_LT(hub->Wheel->GetTransform()->Position().y, carWindowY) << "the groups below move down under the open list";

    Tap(hub->Wheel);
    EXPECT_EQ(hub->unfoldObject.Get(), hub->WheelSub.Get());
    Frames(9);
    EXPECT_FALSE(hub->ColorSub->ActiveSelf()) << "the other group closed in the same 0.25 s";
    EXPECT_FLOAT_EQ(layout(hub->ColorSub).preferredHeight, 0);
    EXPECT_FLOAT_EQ(layout(hub->WheelSub).preferredHeight, 300) << "rims, tyres and add-ons";

    Tap(hub->Wheel);
    Frames(9);
    EXPECT_FALSE(hub->WheelSub->ActiveSelf());
    // Closing clears the note of the open group. Were it kept, the next tap on Wheel would be
    // taken for another closing one.
    EXPECT_FALSE(hub->unfoldObject);
    Tap(hub->Wheel);
    Frames(9);
    EXPECT_TRUE(hub->WheelSub->ActiveSelf()) << "a closed group opens again";
}

// The hub hands the tool bar over to a part screen when it is covered and takes it back when shown
// again: steps of the part screen go to its own history, which is dropped on the way back, and a
// change recorded meanwhile is kept as the recovery snapshot.
TEST_F(DIYCarViewTest, APartScreenOpenedByNameRecordsInItsOwnHistoryUntilTheHubIsBack) {
    Start();
    DIYCarView* hub = OpenHub();
    ASSERT_TRUE(hub);
    ToolsView* bar = hub->tools;
    EXPECT_EQ(ToolsView::Instance(), bar);
    EXPECT_EQ(bar->GetTransform()->Parent(), static_cast<Transform*>(UIManager::topViewRoot.Get()))
        << "above every screen";
    EXPECT_FLOAT_EQ(hub->menus->AnchoredPosition().x, 25) << "slid in";
    EXPECT_FLOAT_EQ(dynamic_cast<RectTransform*>(hub->returnBtn->GetTransform())->AnchoredPosition().y, -95);

    // Removes any earlier snapshot, so the one found later must have been written when the hub
    // came back.
    PlanHelper::DeleteSnapshot();
    Tap(hub->Performance);
    Tap(hub->Suspension);
    ASSERT_EQ(UIManager::CurrentView->GetSceneObject()->Name(), "ShockView(Clone)");
    Frames(20);  // the column slides away; the hub goes inactive after it
    EXPECT_FALSE(hub->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(hub->menusHide);
    EXPECT_TRUE(bar->GetSceneObject()->ActiveSelf()) << "the bar stays over the part screen";
    // Changes the plan while the part screen is open, so that there is something for the returning
    // hub to keep.
    PlanHelper::Data()->ShockId += 1;
    ToolsView::Instance()->AddStep(KeyframeStep());
    EXPECT_EQ(Histories::PartScreen(*bar), 1);
    EXPECT_EQ(Histories::Hub(*bar), 0);

    // The checks that follow run without a frame in between: the hub is active and owns the tool
    // bar again as soon as Return is done. Just the slide-in needs time.
    UIManager::Return();
    EXPECT_TRUE(hub->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Histories::PartScreen(*bar), 0) << "the part screen's history is dropped";
    EXPECT_TRUE(PlanHelper::ReadSnapshot()) << "the change was kept when the hub came back";
    EXPECT_TRUE(hub->PerformanceSub->ActiveSelf()) << "the open group stayed open";
    ToolsView::Instance()->AddStep(KeyframeStep());
    EXPECT_EQ(Histories::Hub(*bar), 1) << "steps on the hub go to the hub's history";
    Frames(20);
    EXPECT_FLOAT_EQ(hub->menus->AnchoredPosition().x, 25);
}

// A part screen closed while the column is still sliding away: the hub takes input again.
TEST_F(DIYCarViewTest, AScreenClosedBeforeTheHubHasSlidAwayLeavesTheHubUsable) {
    Start();
    DIYCarView* hub = OpenHub();
    ASSERT_TRUE(hub);
    Tap(hub->Performance);
    Tap(hub->Suspension);
    // Five frames are about 0.17 s, which is still within the slide.
    Frames(5);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(hub->GetSceneObject())) << "no taps while sliding away";
    UIManager::Return();
    // Long enough for the interrupted slide to have ended too. If it still ran its course, it
    // would switch the hub off or leave the column outside.
    Frames(20);
    EXPECT_TRUE(hub->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(hub->GetSceneObject()));
    EXPECT_FALSE(hub->menusHide);
    EXPECT_FLOAT_EQ(hub->menus->AnchoredPosition().x, 25) << "the last slide wins";
}

TEST_F(DIYCarViewTest, AnEntryWhoseScreenIsNotInTheBuildIsHiddenAndLeavesTheHubAsItIs) {
    Start();
    DIYCarView* hub = OpenHub();
    ASSERT_TRUE(hub);
    EXPECT_FALSE(hub->Interior->GetSceneObject()->ActiveSelf()) << "no \"UI/InteriorView\" in this build";
    EXPECT_TRUE(hub->AddOns->GetSceneObject()->ActiveSelf()) << "\"UI/WheelAddOnsView\" is in the build";
    EXPECT_TRUE(hub->Brake->GetSceneObject()->ActiveSelf()) << "\"UI/BrakeView\" is in the build";
    EXPECT_TRUE(hub->Suspension->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(hub->Performance->GetSceneObject()->ActiveSelf()) << "a group with an entry stays";
    // The handler is called directly. With no screen to open, the hub must remain the current view
    // and its column must not start to slide away.
    Tap(hub->DrivingForce);
    Frames(20);
    EXPECT_EQ(UIManager::CurrentView.Get(), hub);
    EXPECT_TRUE(hub->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(hub->menusHide);
}

TEST_F(DIYCarViewTest, TheInteriorOfTheModelsOwnKitOpensThroughItsLoadingScreen) {
    Start();
    // The interior kit's code equals the code of the loaded style, which is what makes it the
    // model's own.
    SyncSeries({}, {"GX01"});
    DIYCarView* hub = OpenHub();
    ASSERT_TRUE(hub);
    Tap(hub->Interior);
    EXPECT_EQ(UIManager::CurrentView->GetSceneObject()->Name(), "InteriorLoadingView(Clone)");
}

TEST_F(DIYCarViewTest, WithLoginTheReturnButtonAsksThePlanDialogWhichLeavesThroughTheHub) {
    Start();
    DIYCarView* hub = OpenHub();
    ASSERT_TRUE(hub);
    Tap(hub->returnBtn);
    ASSERT_TRUE(TopView("EditPlanView(Clone)")) << "the plan dialog over everything";
    EXPECT_TRUE(CarHelper::Car) << "nothing is left before the dialog is finished";

    // Puts a snapshot in place so that its removal on leaving can be seen; without it the later
    // check would prove nothing.
    PlanHelper::SaveSnapshot();
    // The current view is the dialog now. Its own Return is what makes the hub leave; the hub is
    // not called here.
    UIManager::CurrentView->Return();  // the dialog finishing
    // The frame lets the destruction of the hub and its tool bar take effect.
    Frames(1);
    EXPECT_FALSE(ToolsView::Instance()) << "the tool bar went with the hub";
    EXPECT_FALSE(CarHelper::Car);
    EXPECT_FALSE(PlanHelper::ReadSnapshot());
    ASSERT_TRUE(UIManager::CurrentView);
    EXPECT_TRUE(dynamic_cast<HomeView*>(UIManager::CurrentView.Get())) << "the hub was the only screen";
}

TEST_F(DIYCarViewTest, WithoutLoginTheReturnButtonLeavesToTheScreenBelowAtOnce) {
    // Build settings are changed before Start, so the app comes up with login already off.
    UseBuildSettings([](AppSetting& s) { s.NoLogin = true; });
    Start();
    // With a screen below the hub, leaving has somewhere to go back to; the test before this one
    // covers the hub as the only screen, which ends at the home view.
    auto* below = UIManager::Add("ShockView");
    Ref<DIYCarView> hub(OpenHub());
    ASSERT_TRUE(hub);
    Tap(hub->returnBtn);
    EXPECT_FALSE(TopView("EditPlanView(Clone)"));
    Frames(1);
    EXPECT_FALSE(CarHelper::Car);
    EXPECT_EQ(UIManager::CurrentView.Get(), below);
    EXPECT_FALSE(hub);
}

TEST_F(DIYCarViewTest, InFactoryModeLeavingKeepsTheCar) {
    Start();
    DIYCarView* hub = OpenHub();
    ASSERT_TRUE(hub);
    // Set after the car has loaded, so the mode affects the leaving alone. The tool bar still goes
    // with the hub, but the car stays.
    CarHelper::FactoryMode = true;
    hub->Return();
    Frames(1);
    EXPECT_TRUE(CarHelper::Car);
    EXPECT_FALSE(ToolsView::Instance());
}

TEST_F(DIYCarViewTest, TheFirstHubOnADeviceShowsTheCameraModeBubbleOnce) {
    Start();
    // The test relies on storage that has not yet recorded a first car; otherwise no bubble would
    // appear at all.
    ASSERT_EQ(ConfigHelper::RecordFirstCarData(), "0");
    DIYCarView* hub = OpenHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(ConfigHelper::RecordFirstCarData(), "1");
    ASSERT_TRUE(TopView("OperationPromptView(Clone)"));
    // The first bubble is removed by hand, so one found after the second opening could only be
    // new.
    Object::Destroy(TopView("OperationPromptView(Clone)")->GetSceneObject());
    hub->CloseView();
    Frames(2);
    ASSERT_TRUE(OpenHub());
    EXPECT_FALSE(TopView("OperationPromptView(Clone)")) << "never again on this device";
}

// The hub over the generated car, drawn offscreen by the OpenGL back end with its colour group open.
// The picture goes to $QUILLANE_HUB_PICTURE when set (docs/hub.png is made so), else into the test's
// folder.
TEST_F(DIYCarViewTest, TheHubDrawnOverTheCarShowsItsMenuBesideTheCar) {
    constexpr int width = 1280, height = 720;
    Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
    // The display is opened before the app starts, and closed after the pixels have been read.
    ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, width, height));
    Start();
    SyncSeries({"Exhaust_Sport"}, {"GX01"});
    ConfigHelper::SetRecordFirstCarData("1");  // no help bubble over the picture
    DIYCarView* hub = OpenHub();
    ASSERT_TRUE(hub);
    Tap(hub->Color);
    // The UI camera draws the canvas over the 3D picture, as the app's scene sets it up.
    auto* ui = canvas_->GetTransform()->Find("UICamera")->Get<Camera>();
    // Clearing depth alone keeps the colours the 3D camera has drawn. The higher camera depth
    // makes the UI draw after it.
    ui->clearFlags = CameraClear::Depth;
    ui->depth = 1;
    // The factory wheel parts, which the car-loading screen loads, on a copy of the car.
    car_picture::FitFactoryWheelParts();
    // The original is hidden so that two cars do not overlap. The copy is moved under the scene's
    // root with its world pose kept, so it does not shift.
    CarHelper::Car->SetActive(false);
    CarHelper::Assembly()->GetTransform()->SetParent(vantor_->GetTransform(), KeepPose::World);

    auto* camera = vantor_->GetTransform()->Find("Main Camera")->Get<Camera>();
    car_picture::Stage(camera, {4.6f, 1.7f, 4.2f}, {-0.5f, 0.55f, 0}, {0.78f, 0.8f, 0.84f, 1}, 34);
    // Twelve frames are 0.4 s, enough for the colour group to finish unfolding before the picture
    // is taken.
    Frames(12);

    const char* out = std::getenv("QUILLANE_HUB_PICTURE");
    ASSERT_TRUE(Display::WriteScreenshot(out ? std::filesystem::path(out) : root_ / "hub.png"));
    Texture2D frame(width, height);
    frame.ReadPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    Display::Close();

    // The menu column takes the left tenth; the car, red, is right of it.
    int menu = 0, paintLeft = 0, paintRight = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = frame.GetPixel(x, y);
            // Red counts as paint when it is above 0.3 and more than twice both green and blue:
            // (0.6, 0.2, 0.1) passes, (0.8, 0.5, 0.5) does not.
            const bool paint = c.r > 0.3f && c.r > 2 * c.g && c.r > 2 * c.b;
            // Compares with the buttons' dark tone by the summed difference of the three channels:
            // (0.18, 0.19, 0.23) is off by 0.027 and counts, as the limit is 0.06.
            const bool control = std::fabs(c.r - 0.165f) + std::fabs(c.g - 0.184f) + std::fabs(c.b - 0.224f) < 0.06f;
            // At 1280 pixels the column is the first 128. The menu tone is counted there alone, so
            // similar dark pixels on the car do not matter.
            if (x < width / 10) {
                menu += control;
                paintLeft += paint;
            } else {
                paintRight += paint;
            }
        }
    // The picture has 921600 pixels, so at least 15360 must be in the button tone, about a sixth
    // of the 92160 in the column.
    EXPECT_GT(menu, width * height / 60) << "the group buttons are drawn at the left edge";
    EXPECT_GT(paintRight, width * height / 30) << "the car is drawn beside the menu";
    // Stray red on the left is tolerated up to a twentieth of the red on the right, so reflections
    // or edges do not fail the test.
    EXPECT_LT(paintLeft, paintRight / 20) << "the car is clear of the menu column";
}

// --- adverts

Models::ADScheme Advert(const char* id, ADType type, int relatedId, std::vector<const char*> pages,
                        int displayMode = 0) {
    // The related id is read according to the type: a series id for a series advert, a model id
    // for a model advert. The page titles serve as marks that show which pages were merged, and in
    // which order.
    Models::ADScheme scheme;
    scheme.Id = id;
    scheme.Type = std::string(ADTypeName(type));
    scheme.Title = std::string("title ") + id;
    scheme.RelatedId = relatedId;
    scheme.DisplayMode = displayMode;
    scheme.Duration = 5;
    for (const char* page : pages) scheme.Details.push_back(Models::Detail{.Title = page});
    return scheme;
}

struct AdvertCase {
    const char* name;
    std::vector<Models::ADScheme> stored;
    std::vector<std::string> shownSeen;  // "ADScheme_" + id settings already written
    const char* shownId;                 // none: nothing shown
    // Page titles expected in order, and the ids of adverts whose pages were merged into the shown
    // one. The shown advert's own id is not among them.
    std::vector<std::string> pages, attached;
};
void PrintTo(const AdvertCase& c, std::ostream* os) { *os << c.name; }
class HubAdvertTest : public DIYCarViewTest, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(HubAdvertTest, ShowsTheModelsAdvertWithTheSeriesPagesMergedIn) {
    const AdvertCase& c = GetParam();
    // The adverts are stored before Start, so the app finds them when it loads its tables.
    Store(c.stored, "adschemes");
    Start();
    // Marks adverts as already seen, before the hub opens and makes its choice.
    for (const auto& id : c.shownSeen) ConfigHelper::SetConfigValue("ADScheme_" + id, "20260101000000");
    ASSERT_TRUE(OpenHub());
    if (!c.shownId) {
        EXPECT_TRUE(HubTestAdvert::shown.empty());
        return;
    }
    // Exactly one advert may open, even when both the series and the model have one.
    ASSERT_EQ(HubTestAdvert::shown.size(), 1u);
    const Models::ADScheme& shown = HubTestAdvert::shown[0];
    EXPECT_EQ(shown.Id, c.shownId);
    std::vector<std::string> pages;
    for (const auto& d : shown.Details) pages.push_back(d.Title);
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(shown.AttachIDs, c.attached);
}

// With both adverts the model's is shown as "2", with the series pages s1 and s2 before its own m1
// and "1" noted as attached. In OnlySeries the model advert points to 21, not 20, and is ignored.
// A display mode of -1 together with a seen mark takes the series advert out, so the model's
// appears alone. An advert without pages is not shown at all.
INSTANTIATE_TEST_SUITE_P(
    DIYCarView, HubAdvertTest,
    ::testing::Values(
        AdvertCase{"Both",
                   {Advert("1", ADType::CarSeriesAD, 10, {"s1", "s2"}), Advert("2", ADType::CarTypeAD, 20, {"m1"})},
                   {},
                   "2",
                   {"s1", "s2", "m1"},
                   {"1"}},
        AdvertCase{"OnlySeries",
                   {Advert("1", ADType::CarSeriesAD, 10, {"s1"}), Advert("2", ADType::CarTypeAD, 21, {"m1"})},
                   {},
                   "1",
                   {"s1"},
                   {}},
        AdvertCase{"OnlyModel", {Advert("2", ADType::CarTypeAD, 20, {"m1"})}, {}, "2", {"m1"}, {}},
        AdvertCase{"SeriesShownOnceAlready",
                   {Advert("1", ADType::CarSeriesAD, 10, {"s1"}, -1), Advert("2", ADType::CarTypeAD, 20, {"m1"})},
                   {"1"},
                   "2",
                   {"m1"},
                   {}},
        AdvertCase{"NoPages", {Advert("1", ADType::CarSeriesAD, 10, {})}, {}, nullptr, {}, {}},
        AdvertCase{"None", {}, {}, nullptr, {}, {}}));

// The hub of spray-paint plans is the standard hub's template with its own menu: no recommendation,
// exterior group or exhaust entry whatever the series offers, the interior only with interior kits,
// the body entry opening the free-hand paint screen, and leaving through the save-and-exit prompt.
class SprayPaintHubTest : public DIYCarViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SprayPaintHubTest, OffersAReducedMenuAndLeavesThroughTheSaveAndExitPrompt) {
    const bool interiors = GetParam();
    Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
    Start();
    // A sport exhaust brings the exhaust entry on the standard hub, so its absence here is due to
    // the spray-paint menu and not to the series.
    SyncSeries({"Exhaust_Sport"}, interiors ? std::vector<std::string>{"GX01"} : std::vector<std::string>{});
    DIYCarView* hub = OpenHub("P3dDiyCarView");
    ASSERT_TRUE(dynamic_cast<P3dDiyCarView*>(hub));
    EXPECT_FALSE(Shown(hub, "Menus/Recommend"));
    EXPECT_FALSE(Shown(hub, "Menus/Exterior"));
    EXPECT_FALSE(hub->Exhaust->GetSceneObject()->ActiveSelf()) << "the series has a sport exhaust";
    EXPECT_EQ(Shown(hub, "Menus/Interior"), interiors);
    // The standard entry is missing from the tree altogether, not just switched off, so Find has
    // to return null.
    EXPECT_FALSE(hub->GetTransform()->Find("Menus/ColorSub/Graffiti")) << "no graffiti entry";

    Tap(hub->Color);
    Tap(hub->CarBody);
    ASSERT_EQ(UIManager::CurrentView->GetSceneObject()->Name(), "P3dDiyColorView(Clone)");
    UIManager::Return();
    // Gives the hub time to slide back in before the return button is tried.
    Frames(20);

    Tap(hub->returnBtn);
    EXPECT_TRUE(TopView("MessageBoxView(Clone)")) << "the plan was never saved: the prompt asks for a name";
    EXPECT_TRUE(hub->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(ToolsView::Instance()) << "the hub and its tool bar stay until the prompt is answered";
}

// Bool() runs the test without and with interior kits, and the lambda turns the flag into a
// readable test name.
INSTANTIATE_TEST_SUITE_P(DIYCarView, SprayPaintHubTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithInteriorKits" : "WithoutInteriorKits"; });

}  // namespace
