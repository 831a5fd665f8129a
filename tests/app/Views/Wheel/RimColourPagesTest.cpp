// The rim screen's custom colour page and protect-edge page, built from the screen's template over the
// generated car on its factory wheels: opening them changes nothing, every colour, material, part and
// edge choice is an undo step, and undoing and redoing them gives back the car and the plan exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Helper/ColorHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/UIManager.h"
#include "Views/Wheel/RimColorSubView.h"
#include "Views/Wheel/RimProtectEdgeSubView.h"
#include "UIExtensions/ScrollRadio.h"
#include "Views/Wheel/RimView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Json.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/Renderer.h"
#include "support/PartProducts.h"
#include "support/PartScreenFixture.h"
#include "support/TestServer.h"

using namespace engine;

namespace {

// kGold and kRed are colours of the edge kEdge, in that order; kUnreleased is an edge without a
// bundle.
constexpr int kEdge = 31, kGold = 311, kRed = 312, kUnreleased = 32;
// The gold matches the edge's gold swatch in 8 bits: 0.96 × 255 is about 245, or F5, and 0.77 ×
// 255 about 196, or C4.
const Color kGoldColour{0.96f, 0.77f, 0, 1}, kBlue{0.1f, 0.3f, 0.75f, 1};

class RimColourPagesTest : public paint_test::PartScreenFixture {
protected:
    // The bundle is served before the catalogue that links to it is loaded, and the error handler
    // is in place before the screen can raise anything.
    void SetUp() override {
        PaintFixture::SetUp();
        part_products::Serve(assets, "protectedge", "parts/protectedge", bundleKey_);
        LoadCarWithProducts(Catalogue());
        errors.emplace_back(EventHelper::OnErrorEvent.Subscribe(
            [this](int, const std::string& message) { toasts.push_back(message); }));
        // Taken before the screen is shown, so a change made by merely showing it would count as a
        // difference too.
        opened = Now();
        screen = UIManager::Show<RimView>();
        ASSERT_TRUE(screen);
        Frames(2);
        // Both pages sit behind tabs that are not open yet, so the search has to include inactive
        // objects.
        colour = screen->GetInChildren<RimColorSubView>(Inactive::Included);
        edge = screen->GetInChildren<RimProtectEdgeSubView>(Inactive::Included);
        ASSERT_TRUE(colour && edge);
    }
    void TearDown() override {
        // The handler writes to this fixture's toasts, so its subscription goes before the base
        // fixture is taken down.
        errors.clear();
        PaintFixture::TearDown();
    }

    // One brand serves every list: its edge has two colours; a second edge is not released.
    std::vector<Models::ProductBrand> Catalogue() const {
        Models::ProductBrand brand;
        brand.Id = 3;
        brand.Products.resize(2);
        auto& ring = brand.Products[0];
        ring = {.Id = kEdge, .Name = "Ring", .Choice = true, .Bundle = assets.BaseUrl() + "/parts/protectedge.bundle"};
        // The order matters: a newly fitted edge takes the first colour, gold, so choosing red
        // afterwards is a real change.
        ring.Colors = {{.Id = kGold, .Code = "gaoguang", .Name = "金", .ColorValue = "F5C400FF"},
                       {.Id = kRed, .Code = "gaoguang", .Name = "红", .ColorValue = "C8102EFF"}};
        // Without a bundle link there is nothing to download, and choosing this edge is answered
        // with the toast for unreleased products.
        brand.Products[1] = {.Id = kUnreleased, .Name = "Soon", .Choice = true};
        return {brand};
    }

    // The edge page takes the catalogue's edges, which this car's series does not sync.
    void OpenPage(const char* menu) {
        screen->GetTransform()->Find(std::string("Tabs/Menus/") + menu)->Get<Toggle>()->SetIsOn(true);
        Frames(40);
        // Runs only while the edge page is on screen with an empty list, so the other menus skip
        // it and a filled list is not replaced.
        if (edge->choiceProducts.empty() && edge->GetSceneObject()->ActiveInHierarchy()) {
            edge->contents = Catalogue();
            edge->InitTiles();
        }
    }
    void Settle() override {
        // With no helper nothing is loading; a progress of 2 or more counts as ended. A failed
        // ASSERT returns only from this method, so the calling test goes on.
        ASSERT_TRUE(RunUntil([this] { return !edge->bundleHelper || edge->bundleHelper->Progress() >= 2; }));
        Frames(10);
    }
    void TapEdgeTile(const std::string& name) {
        Transform* tile = edge->protectEdgeItems->GetTransform()->Find(name);
        ASSERT_TRUE(tile) << name;
        // Raises the list's own selection event in place of a click, then waits, since a newly
        // chosen edge may have to be downloaded. The tile named "Template" stands for no edge.
        edge->protectEdgeItems->OnSelectItem.Invoke(tile->GetSceneObject());
        Settle();
    }
    void TapEdgeSwatch(int colorId) {
        // Swatches are named by their colour id, for example "312" for red.
        Transform* swatch = edge->colorRect->Find(std::to_string(colorId));
        ASSERT_TRUE(swatch);
        swatch->Get<Toggle>()->SetIsOn(true);
        Frames(2);
    }

    // --- compared: the rim parts' materials, the edges and the plan

    // The look: the material a part wears (a renderer's own copy of it counts as the same) and its colour.
    static std::string Describe(const std::shared_ptr<Material>& material) {
        if (!material) return "none";
        std::string name = material->name;
        // The suffix " (Instance)" is 11 characters long. The loop takes out every occurrence, so
        // a copy of a copy, "X (Instance) (Instance)", still compares equal to "X".
        for (size_t at; (at = name.find(" (Instance)")) != std::string::npos;) name.erase(at, 11);
        // Colours are compared as 8-bit values, so tiny float differences after an undo don't
        // count.
        const Rgba8 c = Rgba8::FromColor(material->GetColor());
        char text[96];
        std::snprintf(text, sizeof text, "%s %02X%02X%02X%02X", name.c_str(), c.r, c.g, c.b, c.a);
        return text;
    }
    // Writes one line for each wheel: its two rim parts, then its edge. A missing rim, part or
    // edge is written as "none", so a car without one can be compared as well.
    static std::string CarState() {
        std::ostringstream state;
        const WheelsBehaviour& model = *CarHelper::WheelsBehaviour;
        for (int i = 0; i < model.wheelsCount; ++i) {
            const SceneObject* rim = model.rims[i].Get();
            state << "w" << i;
            for (const char* part : {"19_1", "19_2"}) {
                const Transform* found = rim ? rim->GetTransform()->Find(part) : nullptr;
                state << " [" << Describe(found ? found->Get<Renderer>()->SharedMaterial() : nullptr) << "]";
            }
            const SceneObject* ring = model.protectEdges[i].Get();
            state << " edge " << (ring ? Describe(ring->Get<Renderer>()->SharedMaterial()) : "none") << "\n";
        }
        return state.str();
    }
    struct State {
        std::string car, plan;
        bool operator==(const State&) const = default;
    };
    // GoogleTest finds this by argument lookup and prints the two texts when a comparison fails,
    // instead of the raw bytes of the struct.
    friend void PrintTo(const State& s, std::ostream* out) { *out << s.car << s.plan; }
    // The plan is compared as JSON, so a difference in any field that is written out shows up
    // without being listed here.
    static State Now() { return {CarState(), json::ToJson(*CarHelper::Config())}; }
    static const Configs::WheelConfig& Front() { return *CarHelper::WheelsBehaviour->frontWheel; }
    static const Configs::WheelConfig& Rear() { return *CarHelper::WheelsBehaviour->rearWheel; }

    testing_support::TestServer assets;
    RimView* screen = nullptr;
    RimColorSubView* colour = nullptr;
    RimProtectEdgeSubView* edge = nullptr;
    State opened;
    std::vector<engine::Subscription> errors;
    std::vector<std::string> toasts;
};

TEST_F(RimColourPagesTest, OpeningThePagesChangesNothingInThePlanOrTheHistory) {
    OpenPage("Menu2");
    EXPECT_EQ(colour->partToggles.size(), 2u) << "the factory rim's spokes and barrel";
    EXPECT_EQ(colour->partIndex, 0);
    OpenPage("Menu3");
    OpenPage("Menu2");
    OpenPage("Menu0");
    EXPECT_EQ(Now(), opened);
    Undo();
    EXPECT_EQ(Now(), opened) << "nothing was recorded to undo";
}

TEST_F(RimColourPagesTest, ColliderOnEveryRimPartWhileThePageIsShownAndNoneAfter) {
    // Goes through the rims of both axles and counts the parts with a collider, passing over empty
    // part entries. Two axles with two rims of two parts each give the 8 expected below.
    const auto colliders = [] {
        int count = 0;
        for (const bool front : {true, false})
            for (const auto& record : CarHelper::WheelsBehaviour->BuildRimColors(front))
                for (const auto& part : record->Partials) count += part && part->Get<MeshCollider>() ? 1 : 0;
        return count;
    };
    OpenPage("Menu2");
    EXPECT_EQ(colliders(), 8) << "two parts on each of four rims";
    OpenPage("Menu0");
    Frames(40);
    EXPECT_EQ(colliders(), 0);
}

// Each row is one undo step; undoing them from the last gives back each earlier state, redoing them each
// later one. Choosing a part or an axle changes neither the car nor the plan, but is a step of its own.
TEST_F(RimColourPagesTest, UndoAndRedoAcrossColourMaterialPartAndEdgeChangesRestoreTheCarAndThePlan) {
    OpenPage("Menu2");
    // states[0] is the car before any change and states[i + 1] the car after changes[i]; the undo
    // and redo loops rely on this.
    std::vector<State> states{Now()};
    struct Change {
        const char* what;
        std::function<void()> make;
        // Rows that leave this out must alter the car or the plan. Those with false are only not
        // checked for it on the way forward.
        bool alters = true;
    };
    const std::vector<Change> changes{
        {"gold on the spokes", [] { ColorHelper::OnColorChanged.Invoke(kGoldColour, kGoldColour); }},
        {"matt material on the spokes", [] { ColorHelper::OnMaterialChanged.Invoke("yaguang", true); }},
        {"the barrel chosen", [this] { colour->partToggles[1]->SetIsOn(true); }, false},
        {"blue on the barrel with the drum on matt, which it brings", [this] {
             const auto& codes = colour->materialCodes;
             // The drum's position is looked up by material code, so the row doesn't depend on the
             // order of the materials. The drum is turned before the colour is sent, because the
             // colour takes along the material the drum shows at that moment.
             colour->materials->SetIndex(static_cast<int>(std::find(codes.begin(), codes.end(), "yaguang") - codes.begin()));
             ColorHelper::OnColorChanged.Invoke(kBlue, kBlue);
         }},
        {"the rear axle", [this] { screen->rearWheelToggle->SetIsOn(true); }, false},
        {"the rear spokes chosen", [this] { colour->partToggles[0]->SetIsOn(true); }, false},
        {"gold on the rear spokes", [] { ColorHelper::OnColorChanged.Invoke(kGoldColour, kGoldColour); }},
        {"the edge on the rear", [this] {
             // Opening the page records no step, so this row is still a single undo. The rear axle
             // was chosen three rows earlier and is the one that gets the edge.
             OpenPage("Menu3");
             TapEdgeTile(std::to_string(kEdge));
         }},
        {"the edge turned red", [this] { TapEdgeSwatch(kRed); }},
        {"no edge", [this] { TapEdgeTile("Template"); }},
    };
    for (const Change& change : changes) {
        change.make();
        Frames(5);
        if (change.alters) {
            EXPECT_NE(Now(), states.back()) << change.what << " changed something";
        }
        // Stored for the rows that alter nothing too, since they are undo steps as well. Ten rows
        // give eleven states.
        states.push_back(Now());
    }
    EXPECT_TRUE(toasts.empty());
    // The last row took the edge off the rear axle again, and the front axle never had one.
    EXPECT_EQ(Rear().ProtectEdgeId, 0);
    EXPECT_EQ(Front().ProtectEdgeId, 0);
    // The index is tested before it is lowered, so the unsigned counter runs from 9 to 0 and the
    // body never sees it wrap. Undoing changes[9] has to give states[9].
    for (size_t i = changes.size(); i-- > 0;) {
        Undo();
        EXPECT_EQ(Now(), states[i]) << "undone: " << changes[i].what;
    }
    // Forward again: redoing changes[0] gives states[1], and the last redo gives states[10], where
    // no edge is fitted.
    for (size_t i = 0; i < changes.size(); ++i) {
        Redo();
        EXPECT_EQ(Now(), states[i + 1]) << "redone: " << changes[i].what;
    }
}

TEST_F(RimColourPagesTest, AnEdgeFitsTheEditedAxleWithItsFirstColourAndTheCardShowsItsSwatches) {
    OpenPage("Menu3");
    EXPECT_FALSE(edge->detailView) << "no edge: no card";
    TapEdgeTile(std::to_string(kEdge));
    EXPECT_EQ(Front().ProtectEdgeId, kEdge);
    EXPECT_EQ(Front().ProtectEdgeColorId, kGold);
    EXPECT_EQ(Rear().ProtectEdgeId, 0);
    ASSERT_TRUE(edge->detailView);
    EXPECT_EQ(edge->colorRect->ChildCount(), 3) << "the template and two swatches";
    TapEdgeSwatch(kRed);
    EXPECT_EQ(Front().ProtectEdgeColorId, kRed);

    // The card follows the axle being edited: it goes away for the rear, which has no edge, and is
    // built anew when the front is chosen again.
    screen->rearWheelToggle->SetIsOn(true);
    Frames(5);
    EXPECT_FALSE(edge->detailView) << "the rear axle has no edge";
    screen->frontWheelToggle->SetIsOn(true);
    Frames(5);
    ASSERT_TRUE(edge->detailView);
    // The rebuilt card must mark the stored colour and not fall back to the first one. Marking it
    // must not count as a choice either, as the next check shows.
    EXPECT_TRUE(edge->colorRect->Find(std::to_string(kRed))->Get<Toggle>()->IsOn()) << "the red swatch again";
    EXPECT_EQ(Front().ProtectEdgeColorId, kRed) << "showing the card changes nothing";

    TapEdgeTile(std::to_string(kUnreleased));
    EXPECT_EQ(toasts, std::vector<std::string>{"该产品尚未上线！"});
    // The refused edge leaves the fitted one where it was.
    EXPECT_EQ(Front().ProtectEdgeId, kEdge);
}

}  // namespace
