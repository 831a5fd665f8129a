// The lighting screen over the kit fixture's car: its light part "52_1" offers the factory lamp, the
// light kit "Neon", whose lamp brings two glow colours, and the light kit "Flare", downloaded from a
// loopback server. Undo and redo over the screen's steps restore the car's lights and the plan exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Common/GlowMask.h"
#include "Helper/CameraHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Lighting/LightingView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Tween.h"
#include "support/KitFixture.h"
#include "support/TestServer.h"

using namespace engine;

namespace {

// Serves both the Neon and the Flare lamp. Colors gives two swatches, and DefaultColor 1 is the
// value the plan records when the lamp is fitted, before a swatch is tapped.
const char* const kNeonProfile = R"({"Lights": [{"Id": "52_1", "Name": "地灯", "DefaultColor": 1, "Colors": [0, 1],
                                                 "BagCookie": true, "Cookie": "floor.png"}]})";

// The bar's history (a member only the bar and its kind reach).
struct History : ToolsView {
    // undoRedo isn't accessible on a plain ToolsView. Naming it through the derived History is
    // allowed and gives a pointer to a ToolsView member, which then works on the bar that
    // UIManager created; no History object is ever made.
    static int Steps(const ToolsView& bar) { return (bar.*(&History::undoRedo))->HistoryCount(); }
};

// The tap, undo and redo helpers end in Settle, so whatever a test reads next is an end state. An
// ASSERT inside a helper leaves only that helper; the calling test runs on, marked as failed.
class LightingViewTest : public kit_test::KitFixture {
protected:
    void SetUp() override {
        Optional floor;
        floor.Id = "52_1";
        floor.Name = "地灯";
        // The order matters: LightingHelper::BrandIndex counts in this list, so the tests expect 1
        // for Neon and 2 for Flare.
        floor.Brands = {"Original", "Neon", "Flare"};
        Optional head;
        head.Id = "50_1";
        head.Name = "大灯";
        // There is no "Original" here, so the head light's record names "Glow".
        head.Brands = {"Glow"};
        // Handed to the base fixture before its SetUp runs; the catalogue and cache calls come
        // after it.
        lightOptionals = {floor, head};
        KitFixture::SetUp();
        // Catalogue codes carry the prefix "Light_", while Brands and the plan's KitCode go
        // without it: "Light_Neon" here is "Neon" there.
        const Models::CarKit neon = CatalogueKit("Light_Neon", "kits/neon.bundle", 8);
        Models::CarTypeContent content;
        content.CarKits = {neon, CatalogueKit("Light_Glow", "kits/glow.bundle", 9),
                           CatalogueKit("Light_Flare", assets.BaseUrl() + "/kits/flare.bundle", 10)};
        SyncStoredSeries(content);
        // Neon alone is cached. Flare stays uncached, so that tapping it sends a real request to
        // the fixture's server.
        Cached(neon, {{"neon/52_1.prefab", R"({"name": "52_1"})"}, {"kitprofile.asset", kNeonProfile}});
        // The head light needs two colours, or TapSwatch(1) would find no second swatch.
        for (LightSetting& light : LightingHelper::Lights)
            if (light.Id == "50_1") light.Colors = {0, 1};
        if (SceneObject* camera = SceneObject::Find("/Vantor/Main Camera")) CameraHelper::Main = camera->Get<Camera>();
        errors = EventHelper::OnErrorEvent.Subscribe([this](int, const std::string& text) { toasts.push_back(text); });
        bar = UIManager::AddToUIRoot<ToolsView>();
        ASSERT_TRUE(bar);
        Frames(1);
        bar->SwitchUndoRedoSystem(false);
        ASSERT_TRUE(UIManager::Show("LightingView"));
        Settle();
        view = UIManager::CurrentView->Get<LightingView>();
        ASSERT_TRUE(view);
    }

    // Downloads have ended and the slides and fades (0.75 s at most) with them.
    void Settle() {
        // Downloads come first, since their end can start further animations. Thirty frames cover
        // the 0.75 s only if a frame lasts at least 25 ms; a longer animation needs more of them.
        ASSERT_TRUE(RunUntil([] { return !LoadAnimeHelper::IsRunning(); }));
        Frames(30);
    }

    // --- user input
    void TapLightPart(const std::string& id) {
        view->partialItems->OnSelectItem.Invoke(view->partialItems->GetTransform()->Find(id)->GetSceneObject());
        Settle();
    }
    void TapLamp(const std::string& code) {
        // The lamp list exists only once a light part has been chosen, so TapLightPart has to come
        // first.
        ASSERT_TRUE(view->brandsInstance);
        Transform* content = view->brandsInstance->GetTransform()->Find("Viewport/Content");
        content->GetSceneObject()->Get<ListItems>()->OnSelectItem.Invoke(content->Find(code)->GetSceneObject());
        Settle();
    }
    // The position counts the swatches on show, not the palette. They happen to agree in these
    // tests because the lamps' colours are 0 and 1 in that order.
    void TapSwatch(int position) {
        ASSERT_LT(position, static_cast<int>(view->colorToggles.size()));
        view->colorToggles[static_cast<size_t>(position)]->SetIsOn(true);
        Settle();
    }
    void TapBack() {
        view->partialsReturnBtn->onClick.Invoke();
        Settle();
    }
    void Undo() {
        // Goes through the keyboard shortcut instead of calling the history, so the bar's key
        // handling is exercised too.
        PressKeys(Key::LeftControl, Key::Z);
        Settle();
    }
    void Redo() {
        PressKeys(Key::LeftControl, Key::Y);
        Settle();
    }

    // --- what the car shows and the plan holds

    // Every light by id: lit or not and, when lit, its glow colour; the kit parts; the factory lamp.
    static std::string CarState() {
        std::vector<std::string> lights;
        for (const LightSetting& light : LightingHelper::Lights) {
            std::ostringstream entry;
            entry << light.Id << (light.Open ? " on" : " off");
            // A colour is added only when the part exists and carries a GlowMask, and it is taken
            // from the mask's first entry. Turning it into bytes keeps tiny float differences out
            // of the comparison.
            if (const SceneObject* part = CarHelper::GetPartialById(light.Id))
                if (const auto* mask = part->Get<GlowMask>())
                    entry << " glow " << json::ToJson(Rgba8::FromColor(mask->entries.front().glowColor));
            lights.push_back(entry.str());
        }
        // Sorted by text, so a mere change of order in LightingHelper::Lights doesn't count as a
        // change of the car.
        std::sort(lights.begin(), lights.end());
        std::ostringstream state;
        for (const std::string& light : lights) state << light << "; ";
        state << "kit parts:";
        for (const std::string& name : KitRootChildren()) state << " " << name;
        state << "; factory lamp " << (Shown("52/52_1") ? "shown" : "hidden");
        return state.str();
    }
    // Serialises the whole plan, so a step that disturbs an unrelated field is noticed as well.
    std::string PlanJson() const { return json::ToJson(*plan); }

    // Two strings kept apart, so that a failure tells whether the car or the plan went wrong.
    struct State {
        std::string car, plan;
        bool operator==(const State&) const = default;
    };
    State Now() const { return {CarState(), PlanJson()}; }

    // Negative, so it can't be mistaken for the index of a recorded state.
    static constexpr int kNew = -1;
    struct Row {
        const char* what;
        std::function<void()> act;
        int same;  // the state recorded after that row (0: the screen just opened), or kNew
    };
    // State 0 is taken before the first row, and only rows marked kNew append to the list. With
    // three new rows the list holds 0 to 3, and an undo row marked 2 must then match the state
    // after the second row. Rows that return to a known state add nothing, so later numbers don't
    // shift.
    void Play(const std::vector<Row>& rows) {
        std::vector<State> seen{Now()};
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            row.act();
            State now = Now();
            if (row.same != kNew) {
                ASSERT_LT(row.same, static_cast<int>(seen.size()));
                const State& earlier = seen[static_cast<size_t>(row.same)];
                EXPECT_EQ(now.car, earlier.car);
                EXPECT_EQ(now.plan, earlier.plan);
            } else {
                // A new state is compared with the newest recorded one, which after an undo isn't
                // the state the row started from.
                EXPECT_FALSE(now == seen.back()) << "a change shows on the car or in the plan";
                seen.push_back(std::move(now));
            }
        }
    }

    // The download failures told (the card's product request to the fixture's server fails apart).
    int Failures() const { return static_cast<int>(std::count(toasts.begin(), toasts.end(), "获取资源失败！")); }

    testing_support::TestServer assets;
    ToolsView* bar = nullptr;
    LightingView* view = nullptr;
    std::vector<std::string> toasts;
    Subscription errors;
};

TEST_F(LightingViewTest, UndoAndRedoOverLampsAndColoursRestoreTheLightsAndThePlanExactly) {
    // After the undo back to 3, the return to the light parts is a new change and becomes state 5.
    // Undoing it must lead to 3, the state it started from, and not to 4, the factory lamp that
    // was undone before.
    Play({
        {"the floor light chosen: only its factory lamp lit", [this] { TapLightPart("52_1"); }, kNew},  // 1
        {"the neon lamp fitted in its default colour", [this] { TapLamp("Neon"); }, kNew},              // 2
        {"tinted with its first colour", [this] { TapSwatch(0); }, kNew},                               // 3
        {"undo the tint", [this] { Undo(); }, 2},
        {"undo the lamp", [this] { Undo(); }, 1},
        {"undo the light part", [this] { Undo(); }, 0},
        {"redo the light part", [this] { Redo(); }, 1},
        {"redo the lamp", [this] { Redo(); }, 2},
        {"redo the tint", [this] { Redo(); }, 3},
        {"the factory lamp again", [this] { TapLamp("Original"); }, kNew},  // 4
        {"undo: the tinted neon lamp", [this] { Undo(); }, 3},
        {"back to the light parts: every light lit", [this] { TapBack(); }, kNew},  // 5
        {"undo the return", [this] { Undo(); }, 3},
        {"redo the return", [this] { Redo(); }, 5},
    });
}

TEST_F(LightingViewTest, ALampAndItsColourAreRecordedAndTheFactoryLampLeavesNoRecord) {
    TapLightPart("52_1");
    TapLamp("Neon");
    // Fatal checks, because the lines below dereference the list and its first record.
    ASSERT_TRUE(plan->LightOptionals);
    ASSERT_EQ(plan->LightOptionals->size(), 1u);
    // Read only until the next change. Later checks fetch front() again, as a change may put
    // another record object in its place.
    const auto& record = *plan->LightOptionals->front();
    EXPECT_EQ(record.PartialId, "52_1");
    EXPECT_EQ(record.KitCode, "Neon");
    EXPECT_EQ(record.Color, 1) << "the lamp's default colour";
    EXPECT_TRUE(view->detailView) << "a kit lamp shows its card";
    TapSwatch(0);
    EXPECT_EQ(plan->LightOptionals->front()->Color, 0) << "a palette index";
    // Compared as an exact float: the blue byte 30 becomes 30 / 255, about 0.118.
    EXPECT_EQ(CarHelper::GetPartialById("52_1")->Get<GlowMask>()->entries.front().glowColor.b, 30 / 255.0f);

    TapLamp("Neon");
    EXPECT_EQ(plan->LightOptionals->front()->Color, 0) << "the lamp already fitted changes nothing";
    // Had the repeated tap pushed a step, this undo would remove that one and the colour would
    // still be 0.
    Undo();
    EXPECT_EQ(plan->LightOptionals->front()->Color, 1) << "it pushed no step: one undo takes the tint back";
    // Puts the tint back, so the factory lamp below replaces a tinted lamp.
    Redo();

    TapLamp("Original");
    // The list itself remains and is empty: the factory lamp is expressed by the absence of a
    // record.
    EXPECT_TRUE(plan->LightOptionals->empty());
    EXPECT_FALSE(view->detailView) << "the card goes with the kit lamp";
    EXPECT_TRUE(Shown("52/52_1"));
}

// The flare lamp's download answers 500 once: the tap shows the message and changes nothing, car, plan
// and history alike; the second tap fits the lamp as one step.
TEST_F(LightingViewTest, ALampDownloadThatFailsOnceChangesNothingAndASecondTapFitsIt) {
    int requests = 0;
    const std::vector<uint8_t> flare =
        Pack({{"flare/52_1.prefab", R"({"name": "52_1"})"}, {"kitprofile.asset", kNeonProfile}});
    assets.Handle("GET", "/kits/flare.bundle", [&](const testing_support::ReceivedRequest&) {
        // The counter is compared before it goes up, so the first request sees 0 and gets the 500,
        // and later ones get the bundle.
        if (requests++ == 0) return testing_support::Reply{.status = 500};
        return testing_support::Reply{.body = std::string(flare.begin(), flare.end()),
                                      .contentType = "application/octet-stream"};
    });
    TapLightPart("52_1");
    TapLamp("Neon");
    // Taken with Neon fitted, so the failed tap has a lamp, a record and a brand index it could
    // wrongly disturb.
    const State before = Now();
    const int steps = History::Steps(*bar);

    TapLamp("Flare");
    // A count of one also shows that the failed request isn't repeated without a tap.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(Failures(), 1) << "the message";
    EXPECT_EQ(Now().car, before.car);
    EXPECT_EQ(Now().plan, before.plan);
    EXPECT_EQ(History::Steps(*bar), steps) << "no step for a lamp that never arrived";
    EXPECT_EQ(LightingHelper::BrandIndex, 1) << "the neon lamp stays chosen";

    TapLamp("Flare");
    // The failure wasn't kept as a result: the second tap asks the server again.
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(History::Steps(*bar), steps + 1);
    ASSERT_EQ(plan->LightOptionals->size(), 1u);
    EXPECT_EQ(plan->LightOptionals->front()->KitCode, "Flare");
    EXPECT_EQ(LightingHelper::BrandIndex, 2);
    Undo();
    EXPECT_EQ(Now().car, before.car) << "one undo puts the neon lamp back";
    EXPECT_EQ(Now().plan, before.plan);
    // Still the one message from the first tap; neither the successful download nor the undo adds
    // another.
    EXPECT_EQ(Failures(), 1);
}

// A tap on a light part while the screen's own slides or fades run only completes them; an endless
// tween elsewhere (the tool bar's hints) holds no tap back.
TEST_F(LightingViewTest, ATapDuringTheScreensTransitionsOnlyCompletesThem) {
    float hint = 0;
    // A loop count of -1 repeats without end, so a screen that waited for all tweens to finish
    // would never accept a tap.
    Tween endless = Tweens::To(0.0f, 1.0f, 1, [&hint](float t) { hint = t; }).SetLoops(-1);
    // Unlike TapLightPart this doesn't settle, so the second call lands while the first one's
    // animation is still running.
    const auto tap = [this] {
        view->partialItems->OnSelectItem.Invoke(view->partialItems->GetTransform()->Find("52_1")->GetSceneObject());
    };
    tap();
    tap();  // during the first tap's punch
    Settle();
    EXPECT_FALSE(LightingHelper::Partial) << "both taps ended without choosing";
    EXPECT_TRUE(view->partialRect->GetSceneObject()->ActiveSelf());

    endless = Tweens::To(0.0f, 1.0f, 1, [&hint](float t) { hint = t; }).SetLoops(-1);
    TapLightPart("52_1");
    ASSERT_TRUE(LightingHelper::Partial);
    EXPECT_EQ(LightingHelper::Partial->Id, "52_1");
    // Still running after the tap, so the tap neither waited for it nor completed it.
    EXPECT_TRUE(endless.IsActive());
    // It would never end by itself and writes to the local hint, so it is stopped before that
    // variable goes out of scope.
    endless.Kill();
}

// The head light "50_1" passes its colour to the lens "50_8" when the plan has a lens record: the lens
// glows in it and both records take the palette index; without one only "50_1" is recorded.
TEST_F(LightingViewTest, TheHeadLightsColourGoesToTheLensThatThePlanRecords) {
    for (const bool lensRecord : {true, false}) {
        SCOPED_TRACE(lensRecord ? "with a lens record" : "without");
        // A fresh list in each pass keeps the records of the first pass out of the second.
        plan->LightOptionals = std::make_shared<std::vector<std::shared_ptr<Configs::LightConfig>>>();
        if (lensRecord) {
            auto lens = std::make_shared<Configs::LightConfig>();
            lens->PartialId = "50_8";
            lens->KitCode = "Original";
            plan->LightOptionals->push_back(lens);
        }
        TapLightPart("50_1");
        // The second swatch stands for palette index 1, the number expected at the end of each
        // record.
        TapSwatch(1);
        std::vector<std::string> records;
        for (const auto& r : *plan->LightOptionals)
            records.push_back(*r->PartialId + ":" + r->KitCode.value_or("") + ":" + std::to_string(r->Color));
        // The lens record comes first because it was in the list before the head light's was
        // added.
        const std::vector<std::string> expected = lensRecord
                                                      ? std::vector<std::string>{"50_8:Original:1", "50_1:Glow:1"}
                                                      : std::vector<std::string>{"50_1:Glow:1"};
        EXPECT_EQ(records, expected);
        const auto* lensGlow = CarHelper::GetPartialById("50_8")->Get<GlowMask>();
        ASSERT_TRUE(lensGlow) << "the head light is lit through its lens";
        // Checks both ways: with a lens record the glow must equal palette colour 1, without one
        // it must differ, even though the first pass had lit the lens in that colour.
        EXPECT_EQ(Rgba8::FromColor(lensGlow->entries.front().glowColor) == LightingHelper::LightColors[1], lensRecord);
        // Returns to the list of light parts, from which the next pass taps "50_1" again.
        TapBack();
    }
}

}  // namespace
