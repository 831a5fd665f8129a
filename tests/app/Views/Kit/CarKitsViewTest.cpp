/*
 * Taps tiles and invokes buttons on the kit screen, then compares text snapshots of the car and
 * the plan. SetUp puts an undo bar, two cached kits and the screen in place; each test acts
 * through TapKit, TapPart or a control of the view and reads the result back through State, the
 * step count and KitHelper::KitIndex. Tweens are completed before a snapshot is used for undo or
 * redo, so that it shows a final state. KitHelper, CameraHelper and EventHelper are reached
 * statically, so what SetUp assigns there is shared with the code under test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Helper/CameraHelper.h"
#include "Helper/KitHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Kit/CarKitsView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Transform.h"
#include "support/KitFixture.h"
#include "support/TestServer.h"

using namespace engine;
using kit_test::Assets;
using Strings = std::vector<std::string>;

namespace {

// The tool bar with its history within reach, as its undo and redo buttons reach it.
class KitHistoryBar : public ToolsView {
public:
    ENGINE_COMPONENT(KitHistoryBar)
    void Undo() { undoRedo->StepRollback(); }
    void Redo() { undoRedo->StepForward(); }
    // Read before and after a change, the difference tells whether the change recorded a step.
    int Steps() const { return undoRedo->HistoryCount(); }
};
ENGINE_REGISTER_COMPONENT(KitHistoryBar)

// Kit A: a part "13_1" with two materials; kit B: a group "20" of two parts with one material; an
// optional part "16_1".
const Assets kKitA = {{"kita/13_1.prefab", R"({"name": "13_1"})"},
                      {"kitprofile.asset", R"({"Partials": [{"Id": "13_1", "Body": true}],
  "Materials": [{"Code": "GlossBlack", "Parts": [{"Key": "13_1", "Value": "yaguang"}]},
                {"Code": "CarbonFiber", "Parts": [{"Key": "13_1", "Value": "tangguo"}]}]})"}};
// The group "20" has no entry of its own in Partials: only its children do, and within each
// material both wear the same value. The part list still shows one tile for it, which
// TapPart("20") looks up by that name.
const Assets kKitB = {{"kitb/20.prefab", R"({"name": "20", "children": [{"name": "20_1"}, {"name": "20_2"}]})"},
                      {"kitprofile.asset", R"({"Partials": [{"Id": "20_1", "Body": true}, {"Id": "20_2", "Body": true}],
  "Materials": [{"Code": "CarbonFiber", "Parts": [{"Key": "20_1", "Value": "tangguo"}, {"Key": "20_2", "Value": "tangguo"}]},
                {"Code": "GlossBlack", "Parts": [{"Key": "20_1", "Value": "yaguang"}, {"Key": "20_2", "Value": "yaguang"}]}]})"}};
// The profile is an empty object, so this part comes with a prefab but neither Partials nor
// Materials.
const Assets kOptional = {{"opt/16_1.prefab", R"({"name": "16_1"})"}, {"kitprofile.asset", R"({})"}};

class CarKitsViewTest : public kit_test::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        CameraHelper::Main = SceneObject::Find("/Vantor/Main Camera")->Get<Camera>();
        bar = SceneObject::Create("ToolsView")->Add<KitHistoryBar>();
        bar->SwitchUndoRedoSystem(false);
        kitA = CatalogueKit("KitA", "kits/a.bundle", 7);
        kitB = CatalogueKit("KitB", "kits/b.bundle", 8);
        // Cached kits are fitted without a download, so one frame after a tap is enough to see
        // them. The download test erases "KitB" from KitHelper::Bundles to leave this path.
        Cached(kitA, kKitA);
        Cached(kitB, kKitB);
        optional = Cached(CatalogueKit("Opt", "kits/opt.bundle", 9), kOptional);
        // The cast yields null if another view came up, and a fatal failure in SetUp keeps the
        // test body from running with a null view.
        view = dynamic_cast<CarKitsView*>(UIManager::Show("CarKitsView"));
        ASSERT_TRUE(view);
        Engine::Tick();
        // Replaced after the view has had its first frame. The position in this list is the tile
        // name a test taps: "0" is kit A, "1" is kit B.
        view->allKits = {kitA, kitB};
        errors = EventHelper::OnErrorEvent.Subscribe([this](int, const std::string& text) { toasts.push_back(text); });
    }
    void TearDown() override {
        // The callback writes to this fixture's toasts, so it has to be gone before the fixture is
        // destroyed.
        EventHelper::OnErrorEvent.Unsubscribe(errors);
        KitFixture::TearDown();
    }

    // An EXPECT is used because a fatal assertion can't stand in a function that returns a value;
    // a missing tile fails the test with its path and gives null.
    SceneObject* Tile(const std::string& path) const {
        Transform* tile = view->GetTransform()->Find(path);
        EXPECT_TRUE(tile) << path;
        return tile ? tile->GetSceneObject() : nullptr;
    }
    // Takes the tile's name, an index into allKits or "Template" for the factory body, and hands
    // the tile to the view's handler as the list would.
    void TapKit(const std::string& name) {
        view->KitItems_OnSelectItem(Tile("Bottom/Kits/Viewport/Content/" + name));
        Engine::Tick();
    }
    // The list is searched with inactive objects included, so it is found even while hidden. No
    // frame is run here; the caller does that.
    void TapPart(const std::string& id) {
        view->partialsInstance->GetInChildren<ListItems>(Inactive::Included)
            ->OnSelectItem.Invoke(Tile("Bottom/Partials(Clone)/Viewport/Content/" + id));
    }
    // What the screen's steps touch: the plan's kit, optional, light and paint records, the kit
    // parts, which factory parts show and the paint of the parts that can wear a kit.
    std::string State() const {
        // Four sections split by bars: plan JSON, kit parts, factory parts, paint. With only
        // "13_1" hidden the third reads " - + +". As one string, a failed comparison prints the
        // whole difference.
        std::string text = json::ToJson(plan->Kit) + json::ToJson(plan->Optionals) +
                           json::ToJson(plan->LightOptionals) + json::ToJson(plan->PartialsColor) + " |";
        for (const auto& name : KitRootChildren()) text += " " + name;
        text += " |";
        for (const char* path : {"13/13_1", "16/16_1", "20/20_1"}) text += Shown(path) ? " +" : " -";
        // Null objects and renderers without a shared material are left out. A paint is told by
        // its metallic value alone, written with six decimals (0.5 gives "0.500000"), so two
        // paints with the same value look alike here.
        for (const auto& object : KitHelper::NewObjs())
            if (auto* renderer = object ? object->Get<Renderer>() : nullptr; renderer && renderer->SharedMaterial())
                text += " " + object->Name() + ":" + std::to_string(renderer->SharedMaterial()->GetFloat("_Metallic"));
        return text;
    }

    KitHistoryBar* bar = nullptr;
    CarKitsView* view = nullptr;
    Models::CarKit kitA, kitB;
    std::shared_ptr<KitBundleHelper> optional;
    Strings toasts;
    SubscriptionToken errors;
};

}  // namespace

// Each row is one change on the screen (or, without a step, on the optional-part screen); undoing
// every step goes back through the states before them to the factory car, redoing comes forward again.
TEST_F(CarKitsViewTest, UndoAndRedoOfKitFitsMaterialsAndTheFactoryBodyRestoreCarAndPlanExactly) {
    // Declared outside the rows because KitHelper::OptionalSet keeps its address, which must stay
    // valid through the undo and redo loops.
    Optional roofPart;
    roofPart.Id = "16_1";
    roofPart.Brands = {"Original", "Opt"};
    const struct Row {
        const char* name;
        std::function<void()> change;
        bool step;
    } rows[] = {
        {"fit kit A", [&] { TapKit("0"); }, true},
        {"an optional part on its own screen",
         [&] {
             KitHelper::OptionalSet = &roofPart;
             // Position 1 in Brands above is "Opt", the kit cached as optional.
             KitHelper::ChangeOptional(1, optional);
         },
         false},
        {"fit kit B, which takes the optional part off", [&] { TapKit("1"); }, true},
        {"open the part list", [&] { view->detailBtn->onClick.Invoke(); }, true},
        {"choose the group 20", [&] { TapPart("20"); }, true},
        {"keep the body colour", [&] { view->keepColor->SetIsOn(true); }, true},
        {"another kit material, which turns the body colour off without a step of its own",
         [&] {
             view->materialToggles.at(0)->SetIsOn(true);
             EXPECT_FALSE(view->keepColor->IsOn());
         },
         true},
        {"back to the kits", [&] { view->partialsReturnBtn->onClick.Invoke(); }, true},
        {"back to the factory body", [&] { TapKit("Template"); }, true},
    };
    // The states before and after each row with a step; a row without one belongs to no step, so that
    // undoing the next fit brings it back and redoing the step before it does not.
    std::vector<std::string> before, after;
    for (const Row& row : rows) {
        const std::string was = State();
        const int steps = bar->Steps();
        row.change();
        Engine::Tick();
        // Finishes running animations, so the snapshot below isn't taken halfway through one.
        Tweens::CompleteAllSilently();
        EXPECT_EQ(bar->Steps(), steps + (row.step ? 1 : 0)) << row.name;
        if (!row.step) continue;
        before.push_back(was);
        after.push_back(State());
    }
    // The plan may hold no optional list or an empty one; both mean that no optional part is
    // fitted.
    EXPECT_TRUE(plan->Kit == nullptr && (!plan->Optionals || plan->Optionals->empty()));
    EXPECT_NE(after[0], before[0]) << "kit A changed the car";
    // Indexes count only rows with a step: 0 is kit A, 1 is kit B, 4 keeps the body colour and 5
    // is the other material, as the optional part's row is skipped.
    EXPECT_NE(after[5], after[4]) << "the other material is in the plan";
    EXPECT_NE(before[1], after[0]) << "the optional part came after kit A";
    // The test reads i before lowering it, so eight steps run from 7 down to 0 and the unsigned
    // index never wraps.
    for (size_t i = before.size(); i-- > 0;) {
        bar->Undo();
        Tweens::CompleteAllSilently();
        EXPECT_EQ(State(), before[i]) << "undo of step " << i;
    }
    // Matching before[0] proves only a return to the start; this pins that the start shows the
    // factory part.
    EXPECT_TRUE(Shown("13/13_1"));
    for (size_t i = 0; i < after.size(); ++i) {
        bar->Redo();
        Tweens::CompleteAllSilently();
        EXPECT_EQ(State(), after[i]) << "redo of step " << i;
    }
    EXPECT_TRUE(toasts.empty());
}

TEST_F(CarKitsViewTest, AKitWhoseBundleHoldsNothingOrFailsLeavesCarAndPlanAloneAndRecordsNoStep) {
    TapKit("0");
    const std::string fitted = State();
    const int steps = bar->Steps();
    const Models::CarKit empty = CatalogueKit("KitB", "kits/empty.bundle", 10);
    // Both kits below reuse the code "KitB", so the entry from SetUp has to go before the bundle
    // without models is cached under it.
    KitHelper::Bundles.erase("KitB");
    Cached(empty, {{"kitprofile.asset", "{}"}});
    Models::CarKit missing = CatalogueKit("KitB", "", 11);
    for (const Models::CarKit& kit : {empty, missing}) {
        // Only the kit behind tile "1" is exchanged; the tile itself stays and is tapped again.
        view->allKits[1] = kit;
        TapKit("1");
        EXPECT_EQ(State(), fitted) << kit.Bundle;
        EXPECT_EQ(bar->Steps(), steps) << kit.Bundle;
        // Index 0 is kit A, still the chosen kit after the tap that fitted nothing.
        EXPECT_EQ(KitHelper::KitIndex(), 0);
    }
    EXPECT_EQ(toasts, (Strings{"获取资源失败！", "该套件暂无模型及描述信息！"}));
}

// The factory tile tapped while a kit downloads: the download stops, the kit never arrives on the car,
// and the kit fitted before comes off as one step.
TEST_F(CarKitsViewTest, TheFactoryTileStopsAKitDownloadAndTakesTheFittedKitOff) {
    TapKit("0");
    testing_support::TestServer assets;
    const auto bytes = Pack(kKitB);
    // The reply waits 400 ms, which leaves time to tap the factory tile while the request is still
    // open.
    assets.Handle("GET", "/kits/b.bundle",
                  testing_support::Reply{.body = std::string(bytes.begin(), bytes.end()),
                                         .contentType = "application/octet-stream",
                                         .delay = std::chrono::milliseconds(400)});
    KitHelper::Bundles.erase("KitB");
    view->allKits[1] = CatalogueKit("KitB", assets.BaseUrl() + "/kits/b.bundle", 12);
    const int steps = bar->Steps();
    TapKit("1");
    EXPECT_TRUE(KitHelper::bundleHelper) << "downloading";
    TapKit("Template");
    EXPECT_FALSE(KitHelper::bundleHelper);
    // One step for two taps: the stopped kit B adds none, taking kit A off adds one.
    EXPECT_EQ(bar->Steps(), steps + 1);
    EXPECT_EQ(KitHelper::KitIndex(), -1);
    const auto start = std::chrono::steady_clock::now();
    // Waiting 800 ms, twice the reply's delay, gives a late bundle time to arrive and be fitted if
    // the download had not really stopped.
    RunUntil([&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(800); });
    EXPECT_EQ(KitHelper::KitIndex(), -1) << "the stopped download fits nothing";
    EXPECT_FALSE(plan->Kit);
    EXPECT_TRUE(KitRootChildren().empty());
    EXPECT_TRUE(toasts.empty());
}
