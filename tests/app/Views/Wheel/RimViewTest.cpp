// The rim screen built from its template over the generated car on its factory wheels, with the
// series' rims served by a loopback asset server: choosing rims, colours and axles through the
// screen's own controls, the card, the undo and redo of every choice, and downloads that fail, are
// not released or are overtaken by a later choice.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Helper/CameraHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Wheel/RimSubView.h"
#include "Views/Wheel/RimView.h"
#include "Views/Wheel/WheelParameterSubView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Text.h"
#include "support/PartScreenFixture.h"
#include "support/PartProducts.h"
#include "support/TestServer.h"

using namespace engine;

namespace {

// 12 the one-piece rim with a priced two-part colour, 11 the two-piece rim, 13 not released,
// 14 the one-piece rim again behind a link that fails the first time.
constexpr int kRim = 12, kSplitRim = 11, kUnreleased = 13, kFlaky = 14, kRimColour = 5;

class RimViewTest : public paint_test::PartScreenFixture {
protected:
    // The asset server's routes are set up before the catalogue is loaded, since its links point
    // to them.
    void SetUp() override {
        PaintFixture::SetUp();
        part_products::Serve(assets, "rim", "parts/rim", bundleKey_);
        // The 300 ms delay leaves time to choose something else, or to leave the screen, while
        // this rim is still on its way.
        part_products::Serve(assets, "rim_split", "parts/rim_split", bundleKey_, std::chrono::milliseconds(300));
        // Enciphered once here and copied into the handler, which then needs only the counter from
        // the fixture.
        const std::string flaky = part_products::Enciphered("parts/rim", bundleKey_);
        assets.Handle("GET", "/parts/flaky.bundle", [this, flaky](const testing_support::ReceivedRequest&) {
            // The first request gets status 500 and each later one the bundle, so a second tap on
            // the same tile can succeed.
            return ++flakyCalls == 1 ? testing_support::Reply{.status = 500}
                                     : testing_support::Reply{.body = flaky, .contentType = "application/octet-stream"};
        });
        LoadCarWithProducts(Catalogue());
        errors.emplace_back(EventHelper::OnErrorEvent.Subscribe(
            [this](int, const std::string& message) { toasts.push_back(message); }));
        // Taken before the screen opens, so that opening it is part of what is compared.
        opened = Now();
        screen = UIManager::Show<RimView>();
        ASSERT_TRUE(screen);
        Frames(2);
        panel = screen->GetInChildren<RimSubView>(Inactive::Included);
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        errors.clear();
        PaintFixture::TearDown();
    }

    std::vector<Models::ProductBrand> Catalogue() const {
        const auto link = [this](const char* part) { return assets.BaseUrl() + "/parts/" + part + ".bundle"; };
        Models::ProductBrand brand;
        brand.Id = 1;
        brand.Products.resize(4);
        auto& split = brand.Products[0];
        // Has no items and no colours, so there is no price for any size; the card then shows a
        // text in place of a sum.
        split = {.Id = kSplitRim, .Name = "Split", .Choice = true, .Bundle = link("rim_split")};
        auto& rim = brand.Products[1];
        rim = {.Id = kRim, .Name = "Mono_19", .Choice = true, .Bundle = link("rim")};
        // The price belongs to a size: at 18 the rim costs 2000, and with the colour's 300 the
        // card shows 2300.
        rim.Items.push_back({.Id = 70, .Price = 2000, .Size = 18, .Width = 8});  // the front axle's size
        // Code and value hold one entry for each rim part between the # marks: the first part gets
        // 2040C0FF and the second C0C0C0FF.
        rim.Colors.push_back(Models::ProductColor{.Id = kRimColour,
                                                  .Code = "#yaguang#paoguang#",
                                                  .Name = "蓝银",
                                                  .ColorValue = "#2040C0FF#C0C0C0FF#",
                                                  .Price = 300});
        brand.Products[2] = {.Id = kUnreleased, .Name = "Soon", .Choice = true};
        brand.Products[3] = {.Id = kFlaky, .Name = "Flaky", .Choice = true, .Bundle = link("flaky")};
        return {brand};
    }

    // --- the screen's controls

    Transform* Page() const { return panel->GetTransform(); }
    // Settles first, so that the style is not chosen while an earlier load or slide is still going
    // on.
    void OpenStyle(const char* style) {
        Settle();
        Page()->Find("Style")->Get<ListItems>()->OnSelectItem.Invoke(
            Page()->Find(std::string("Style/") + style)->GetSceneObject());
        Frames(1);
    }
    SceneObject* Tile(const std::string& name) const {
        Transform* content = panel->productsInstance->GetTransform()->Find("Viewport/Content");
        Transform* tile = content->Find(name);
        // A tile that isn't there comes back as null, and TapTile then fails with the tile's name.
        return tile ? tile->GetSceneObject() : nullptr;
    }
    void TapTile(const std::string& name) {
        SceneObject* tile = Tile(name);
        ASSERT_TRUE(tile) << name;
        panel->productsInstance->GetInChildren<ListItems>()->OnSelectItem.Invoke(tile);
    }
    // The brand's row, opened from the style list's brand panel.
    void OpenBrand(int brandId) {
        // The brand panel is reached from the style list, so an open product row is left first.
        // The frames in between give each panel time to come in before it is used.
        panel->ReturnToStyles();
        OpenStyle("Brand");
        Frames(20);
        RimBrandSubView* brands = panel->brandSubView.Get();
        brands->brandsPage->OnSelectItem.Invoke(
            brands->brandsPage->content->Find("1/" + std::to_string(brandId))->GetSceneObject());
        Frames(30);
    }
    void TapSwatch(int colorId) {
        Transform* swatch = panel->colorRect->Find(std::to_string(colorId));
        ASSERT_TRUE(swatch);
        // A fitted colour's swatch is already on, and setting it on again would be no change.
        // Turning it off first makes the second call a real choice.
        swatch->Get<Toggle>()->SetIsOn(false);
        swatch->Get<Toggle>()->SetIsOn(true);
    }
    void Axle(bool front) { (front ? screen->frontWheelToggle : screen->rearWheelToggle)->SetIsOn(true); }
    // Loads have ended and the slides and fades have run out.
    void Settle() override {
        // Two things must be over: the panel's own download, where a progress of 2 or more counts
        // as ended, and the bundle WheelHelper is working on. Failed loads have to end the wait
        // too, as the tests for them settle in the same way.
        ASSERT_TRUE(RunUntil([this] {
            return (!panel->bundleHelper || panel->bundleHelper->Progress() >= 2) && !WheelHelper::CurrentBundle();
        }));
        Frames(40);
    }

    // --- what is compared: the rims on the car and the plan

    static std::string CarState() {
        std::ostringstream state;
        const WheelsBehaviour& model = *CarHelper::WheelsBehaviour;
        for (int i = 0; i < model.wheelsCount; ++i) {
            const SceneObject* rim = model.rims[i].Get();
            // A rim is "factory" only if it is the very object the car started with; a copy that
            // looks the same reads as "product". The split flag is kept per axle: wheels 0 and 1
            // read entry 0, the others entry 1.
            state << "w" << i << (rim == model.originalRims[i].Get() ? " factory" : " product")
                  << (model.IsSplit[i < 2 ? 0 : 1] ? " split" : "");
            for (const char* part : {"19_1", "19_2"}) {
                const Transform* found = rim ? rim->GetTransform()->Find(part) : nullptr;
                const auto material = found ? found->Get<Renderer>()->SharedMaterial() : nullptr;
                state << " " << (material ? Text(Rgba8::FromColor(material->GetColor())) : "none");
            }
            // The fitment: the rim bone's and the tyre bones' shapes.
            for (const WheelsBehaviour::Nodes* bones : {&model.rimsBone, &model.bone1_Tire, &model.bone3_Tire}) {
                // A bone list may be shorter than the number of wheels. A missing bone is written
                // with a default scale, so the line keeps its form.
                const SceneObject* bone = static_cast<size_t>(i) < bones->size() ? (*bones)[i].Get() : nullptr;
                const Vector3 scale = bone ? bone->GetTransform()->LocalScale() : Vector3{};
                char shape[64];
                // Three decimals hide rounding noise left by scaling a bone there and back.
                std::snprintf(shape, sizeof shape, " %.3f/%.3f/%.3f", scale.x, scale.y, scale.z);
                state << shape;
            }
            state << "\n";
        }
        return state.str();
    }
    struct State {
        std::string car, plan;
        bool operator==(const State&) const = default;
    };
    static State Now() { return {CarState(), json::ToJson(*CarHelper::Config())}; }
    static const Configs::WheelConfig& Front() { return *CarHelper::WheelsBehaviour->frontWheel; }
    static const Configs::WheelConfig& Rear() { return *CarHelper::WheelsBehaviour->rearWheel; }
    // Without a card this returns a fixed text, so a comparison fails with a readable message and
    // no null card is touched.
    std::string CardName() const { return panel->detailView ? panel->detailView->nameText->text : "(no card)"; }
    std::string CardPrice() const { return panel->detailView ? panel->detailView->priceText->text : "(no card)"; }

    testing_support::TestServer assets;
    // Atomic because it is raised in the server's handler, which may run on another thread than
    // the test.
    std::atomic<int> flakyCalls = 0;
    RimView* screen = nullptr;
    RimSubView* panel = nullptr;
    State opened;
    std::vector<engine::Subscription> errors;
    std::vector<std::string> toasts;
};

TEST_F(RimViewTest, OpeningTheScreenAndItsListsChangesNothingInThePlanOrTheHistory) {
    OpenStyle("Choice");
    Settle();
    EXPECT_EQ(Now(), opened);
    // Had opening the screen or the list recorded a step, it would be taken back here.
    Undo();
    EXPECT_EQ(Now(), opened) << "nothing was recorded to undo";
    EXPECT_FALSE(panel->detailView) << "the factory rim shows no card";
}

TEST_F(RimViewTest, ARimFitsTheChosenAxleWithItsFirstColourAndTheCardShowsItsPrice) {
    OpenStyle("Choice");
    TapTile(std::to_string(kRim));
    Settle();
    EXPECT_EQ(Front().RimId, kRim);
    // No swatch was tapped: fitting the rim picked its first colour by itself.
    EXPECT_EQ(Front().RimColorId, kRimColour);
    EXPECT_EQ(Rear().RimId, 0) << "the rear axle is left alone";
    EXPECT_NE(CarState(), opened.car);
    EXPECT_EQ(CardName(), "Mono_19") << "a rim's name is never cut";
    EXPECT_EQ(CardPrice(), "2300") << "the size's item price and the colour's";
    // The row of swatches is moved into the card, so it is looked for under the card and not under
    // the page.
    EXPECT_EQ(panel->colorRect->GetTransform()->Parent(), panel->detailView->GetTransform());

    Axle(false);
    Settle();
    EXPECT_FALSE(panel->detailView) << "the rear axle carries the factory rim";
    // The rear axle is now the edited one, so the tap must change only that axle; the last check
    // makes sure that the front kept its rim.
    TapTile(std::to_string(kSplitRim));
    Settle();
    EXPECT_EQ(Rear().RimId, kSplitRim);
    EXPECT_EQ(CardPrice(), "可定制") << "no item for the axle's size";
    EXPECT_EQ(Front().RimId, kRim);
}

TEST_F(RimViewTest, UndoAndRedoOverRimColourAxleAndFactoryChoicesRestoreTheCarAndThePlan) {
    OpenStyle("Choice");
    struct Row {
        const char* what;
        std::function<void()> act;
        int same;  // the state after that row (0: the opened screen), or -1 for a new state
    };
    // After the fourth row the history holds four steps: front rim, colour, axle, rear rim. That
    // is why four undos lead back to state 0. The colour and axle steps alter neither car nor
    // plan, so the undos of both stay at state 1.
    const std::vector<Row> rows = {
        {"the coloured rim on the front", [this] { TapTile(std::to_string(kRim)); }, -1},  // 1
        {"its colour off and on again", [this] { TapSwatch(kRimColour); }, 1},
        {"the rear axle", [this] { Axle(false); }, 1},
        {"the two-piece rim on the rear", [this] { TapTile(std::to_string(kSplitRim)); }, -1},  // 2
        {"undo the rear rim", [this] { Undo(); }, 1},
        {"undo the axle switch", [this] { Undo(); }, 1},
        {"undo the colour", [this] { Undo(); }, 1},
        {"undo the front rim", [this] { Undo(); }, 0},
        {"redo the front rim", [this] { Redo(); }, 1},
        {"redo up to the rear rim",
         [this] {
             // One redo has already brought back the front rim; these three bring back the colour,
             // the axle and the rear rim, which is state 2.
             Redo();
             Redo();
             Redo();
         },
         2},
        {"the factory rim back on the rear", [this] { TapTile("Template"); }, 1},
        {"undo it", [this] { Undo(); }, 2},
        {"redo it", [this] { Redo(); }, 1},
        {"the two-piece rim on the rear from the brand's row",
         [this] {
             // The same rim chosen from another list has to give the same state 2, with nothing in
             // the plan telling the two ways apart.
             OpenBrand(1);
             TapTile(std::to_string(kSplitRim));
         },
         2},
        {"undo it", [this] { Undo(); }, 1},
        {"redo it", [this] { Redo(); }, 2},
    };
    std::vector<State> states{Now()};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        // Undo and redo are waited for like taps, so a rim that has to be loaded again is on the
        // car before the comparison.
        Settle();
        // Only rows marked -1 add a state, so the numbers in the table count new states and not
        // rows: 1 comes from the first row and 2 from the fourth.
        if (row.same < 0) {
            EXPECT_NE(Now(), states.back());
            states.push_back(Now());
        } else {
            // Car and plan are checked one after the other, so a failure tells which of them was
            // not restored.
            EXPECT_EQ(Now().car, states[row.same].car);
            EXPECT_EQ(Now().plan, states[row.same].plan);
        }
    }
}

TEST_F(RimViewTest, TheLastOfTwoQuickChoicesIsFittedAndTheFactoryTileCancelsADownload) {
    OpenStyle("Choice");
    TapTile(std::to_string(kSplitRim));  // slow to arrive
    // One frame lets the slow download begin before the second choice overtakes it.
    Frames(1);
    TapTile(std::to_string(kRim));
    Settle();
    Frames(30);  // the slow bundle has arrived by now
    Settle();
    EXPECT_EQ(Front().RimId, kRim);
    // The late bundle is the two-piece rim, so a split front axle would give away that it was
    // fitted after all.
    EXPECT_FALSE(CarHelper::WheelsBehaviour->IsSplit[0]) << "the older choice was not fitted over it";
    EXPECT_EQ(CardName(), "Mono_19");

    TapTile(std::to_string(kSplitRim));
    Frames(1);
    TapTile("Template");
    // Checked before another frame runs: choosing the factory tile has to end the loading overlay
    // at once, not when the bundle arrives.
    EXPECT_FALSE(LoadAnimeHelper::IsRunning());
    Frames(30);
    Settle();
    EXPECT_EQ(Front().RimId, 0);
    // The state names the factory rims by object, so this also proves that the original rims
    // themselves are back on the car.
    EXPECT_EQ(CarState(), opened.car) << "the factory rims are back";
    EXPECT_FALSE(panel->detailView);
}

TEST_F(RimViewTest, AFailedDownloadLeavesTheCarAloneAndASecondTapFitsTheRim) {
    OpenStyle("Choice");
    TapTile(std::to_string(kUnreleased));
    Settle();
    // The whole list is compared, so this one toast is all that the unreleased rim may raise.
    EXPECT_EQ(toasts, std::vector<std::string>{"该产品尚未上线！"});
    EXPECT_EQ(Now(), opened);

    TapTile(std::to_string(kFlaky));
    Settle();
    // Only the last toast is looked at, since the list still holds the one for the unreleased rim.
    EXPECT_EQ(toasts.back(), "获取资源失败！");
    EXPECT_FALSE(LoadAnimeHelper::IsRunning());
    EXPECT_EQ(Now(), opened) << "nothing half-fitted";
    EXPECT_FALSE(panel->detailView);

    // The second request gets the real bundle. The rim is fitted only if the failed try is not
    // remembered as the answer for this tile.
    TapTile(std::to_string(kFlaky));
    Settle();
    EXPECT_EQ(Front().RimId, kFlaky);
    EXPECT_NE(CarState(), opened.car);
}

TEST_F(RimViewTest, LeavingTheScreenMidDownloadDropsTheBundleAndFitsNothing) {
    OpenStyle("Choice");
    TapTile(std::to_string(kSplitRim));
    Frames(1);
    // A weak pointer, so the test doesn't keep the download alive itself. Afterwards the helper
    // may be gone or may have stopped at progress 4; both are accepted.
    const std::weak_ptr<BundleHelper> loading = panel->bundleHelper;
    // Leaves after a single frame, well within the 300 ms the bundle takes, so the download is
    // still running.
    UIManager::Return();
    Frames(40);
    EXPECT_TRUE(loading.expired() || loading.lock()->Progress() == 4);
    EXPECT_EQ(Now(), opened);
}

TEST_F(RimViewTest, WheelParameterStepsAreClampedRecordedAndUndoneWithTheCarAndThePlan) {
    Transform* tabs = screen->GetTransform()->Find("Tabs");
    tabs->Find<Toggle>("Menus/Menu1")->SetIsOn(true);
    Settle();
    auto* parameters = tabs->Find("Contents/Page1")->Get<WheelParameterSubView>();
    ASSERT_TRUE(parameters && parameters->IsActiveAndEnabled());
    EXPECT_EQ(Now(), opened) << "opening the page changes nothing";
    EXPECT_EQ(parameters->diameterText->text, "直径 18(\")");
    EXPECT_EQ(parameters->currentTireText->text, "235/45 R18");
    // Raises the button's click event directly, with no frame in between, so several taps can
    // follow each other at once.
    const auto tap = [tabs](const char* path) {
        tabs->Find<Button>(std::string("Contents/Page1/") + path)->onClick.Invoke();
    };

    const State factory = Now();
    // Two taps make two steps: the diameter goes from 18 to 19 and the tyre's second figure from
    // 45 to 40, so 235/45 R18 becomes 235/40 R19. It takes two undos to get back and two redos to
    // return.
    tap("RimParameter/Diameter/Plus");
    tap("TireParameter/BValue/Minus");
    Settle();
    EXPECT_EQ(Front().RimSize, 19);
    EXPECT_EQ(Front().Tire->BValue, 40);
    EXPECT_EQ(Rear().RimSize, 19) << "the rear axle's own size stays";
    EXPECT_EQ(parameters->currentTireText->text, "235/40 R19");
    // The label of the original tyre keeps the factory size and doesn't follow the edits.
    EXPECT_EQ(parameters->originalTireText->text, "235/45 R18");
    const State changed = Now();
    EXPECT_NE(changed.car, factory.car);
    Undo();
    Undo();
    EXPECT_EQ(Now(), factory);
    Redo();
    Redo();
    EXPECT_EQ(Now(), changed);

    // At the wheel model's bounds a step changes nothing and records nothing.
    for (int i = 0; i < 30; ++i) tap("RimParameter/Diameter/Plus");
    // Thirty taps are more than enough: from 19 the first 16 reach 35 and the other 14 must do
    // nothing.
    Settle();
    EXPECT_EQ(Front().RimSize, 35);
    const State top = Now();
    tap("RimParameter/Diameter/Plus");
    // One undo has to give 34. If any tap at the bound had been recorded, the undo would take back
    // that empty step and leave 35.
    Undo();
    EXPECT_EQ(Front().RimSize, 34) << "the last undo took back the last real step";
    EXPECT_NE(Now(), top);
}

}  // namespace
