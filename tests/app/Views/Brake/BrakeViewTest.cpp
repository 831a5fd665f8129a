// The brake screen built from its template over the generated car on its factory wheels, with disc and
// caliper products served by a loopback asset server: the disc's diameters and thicknesses, calipers
// made for one axle, catalogue names without fitting data, the colour page, and undo and redo of every
// choice, which must give back the car and the plan exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Helper/ColorHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/ScrollRadio.h"
#include "UIExtensions/UIManager.h"
#include "Views/Brake/BrakeColorSubView.h"
#include "Views/Brake/BrakeDiscSubView.h"
#include "Views/Brake/BrakeView.h"
#include "Views/Brake/CaliperSubView.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Toggle.h"
#include "support/PartProducts.h"
#include "support/PartScreenFixture.h"
#include "support/TestServer.h"

using namespace engine;

namespace {

// Discs: 21 sold at 18" (widths 7 and 8) and 19" (width 8); 22 at 21" only. Calipers: 31 for both
// axles with a red swatch, 32 for the rear axle only, 33 a name without fitting data.
constexpr int kDisc = 21, kBigDisc = 22, kCaliper = 31, kRearCaliper = 32, kNameless = 33, kRed = 311;
const Color kBlue{0, 0, 1, 1};

// Drives the brake screen through its own toggles, buttons and list events, then compares the car
// and the plan as text. Helpers that start a download or a slide end in Settle or wait some
// frames, so a test can read the result as soon as they return.
class BrakeViewTest : public paint_test::PartScreenFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        // The catalogue loaded next points at these two bundles on the loopback server.
        part_products::Serve(assets, "brakedisc", "parts/brakedisc", bundleKey_);
        part_products::Serve(assets, "caliper", "parts/caliper", bundleKey_);
        LoadCarWithProducts(Catalogue());
        toasts.emplace_back(EventHelper::OnInfoTipsEvent.Subscribe(
            [this](const std::string& text, bool) { infos.push_back(text); }));
        // Taken before the screen is shown, so the last undo is measured against the untouched
        // car, and a change made by merely opening the screen would show up too.
        opened = Now();
        screen = UIManager::Show<BrakeView>();
        ASSERT_TRUE(screen);
        Frames(2);
        // Inactive objects are searched as well, because a page that is not showing may be
        // switched off.
        disc = screen->GetInChildren<BrakeDiscSubView>(Inactive::Included);
        tabs = screen->GetInChildren<TabControl>(Inactive::Included);
        ASSERT_TRUE(disc && tabs);
        // The disc and caliper catalogues are catalogue series of their own, which this fixture does not sync.
        disc->contents = Catalogue();
        Settle();
    }
    void TearDown() override {
        toasts.clear();
        PaintFixture::TearDown();
    }

    std::vector<Models::ProductBrand> Catalogue() const {
        const std::string discs = assets.BaseUrl() + "/parts/brakedisc.bundle",
                          calipers = assets.BaseUrl() + "/parts/caliper.bundle";
        Models::ProductBrand brand;
        brand.Id = 1;
        Models::ProductContent drilled{.Id = kDisc, .Name = "Drilled", .Choice = true, .Bundle = discs};
        // Only the first entry names its type; the bare braces after it take the same pair type.
        // The three rows hold two different sizes, 18 and 19, and two different widths, 7 and 8,
        // and the disc page is expected to offer two diameters and two thicknesses.
        for (auto [size, width] : {std::pair{18, 7.0f}, {18, 8.0f}, {19, 8.0f}})
            drilled.Items.push_back({.Size = size, .Width = width});
        Models::ProductContent big{.Id = kBigDisc, .Name = "Big", .Choice = true, .Bundle = discs};
        big.Items.push_back({.Size = 21, .Width = 9});
        // The name carries the fitting data: position 0, smallest rim 18, disc diameters from 330
        // to 380 and a D_Value of 20, with the free text after the underscore. The last caliper's
        // name has no such fields, which is what makes it the unfit case.
        Models::ProductContent caliper{.Id = kCaliper, .Name = "0/18/330/380/20_Six", .Choice = true, .Bundle = calipers};
        caliper.Colors.push_back({.Id = kRed, .Code = "paoguang", .Name = "红", .ColorValue = "D0202AFF"});
        brand.Products = {drilled, big, caliper,
                          {.Id = kRearCaliper, .Name = "2/18/340/380/20_Rear", .Choice = true, .Bundle = calipers},
                          {.Id = kNameless, .Name = "卡钳 1", .Choice = true, .Bundle = calipers}};
        return {brand};
    }

    // --- the screen's controls

    void Page(int menu) {
        screen->GetTransform()->Find<Toggle>("Tabs/Menus/Menu" + std::to_string(menu))->SetIsOn(true);
        Frames(40);
        // The calipers get their products the first time their page opens. The list is filled only
        // while empty, so coming back to the page does not replace it.
        if (menu == 1 && Calipers()->contents.empty()) Calipers()->contents = CaliperSubView::Offered(Catalogue());
    }
    // Looked up at each call rather than kept like disc, and it may be null: Settle checks for
    // that.
    CaliperSubView* Calipers() const { return screen->GetInChildren<CaliperSubView>(Inactive::Included); }
    BrakeColorSubView* Colours() const { return screen->GetInChildren<BrakeColorSubView>(Inactive::Included); }
    // Picks the Choice entry of the page's style list. Tests do this before tapping a tile, as
    // Tile reads the product row through productsInstance.
    void OpenChoice(ProductContentView* panel) {
        Transform* page = panel->GetTransform();
        page->Find("Style")->Get<ListItems>()->OnSelectItem.Invoke(page->Find("Style/Choice")->GetSceneObject());
        Frames(1);
    }
    // Tiles are named by product id. A null result means the product is not listed, which a test
    // can assert as well as a hit.
    static SceneObject* Tile(ProductContentView* panel, int id) {
        Transform* tile = panel->productsInstance->GetTransform()->Find("Viewport/Content/" + std::to_string(id));
        return tile ? tile->GetSceneObject() : nullptr;
    }
    void TapTile(ProductContentView* panel, int id) {
        // A failed assertion leaves only this helper, not the calling test, so the message prints
        // enough to tell an empty catalogue from a missing row.
        SceneObject* tile = Tile(panel, id);
        ASSERT_TRUE(tile) << id << " contents " << panel->contents.size() << " listed " << panel->choiceProducts.size()
                          << " row " << bool(panel->productsInstance);
        panel->productsInstance->GetInChildren<ListItems>()->OnSelectItem.Invoke(tile);
        Settle();
    }
    void TapSwatch(ProductContentView* panel, int colorId) {
        Transform* swatch = panel->colorRect->Find(std::to_string(colorId));
        ASSERT_TRUE(swatch);
        swatch->Get<Toggle>()->SetIsOn(false);
        swatch->Get<Toggle>()->SetIsOn(true);
        Settle();
    }
    void Axle(bool front) {
        (front ? screen->frontWheelToggle : screen->rearWheelToggle)->SetIsOn(true);
        Settle();
    }
    void Part(bool caliper) {
        Transform* parts = screen->customParts.Get();
        parts->Find<Toggle>(caliper ? "Caliper" : "Closure")->SetIsOn(true);
        Settle();
    }
    // Turns a material code into its row on the drum. The code must be one of materialCodes: for
    // an unknown one the search yields the index just past the last row.
    void Drum(const std::string& code) {
        BrakeColorSubView* colours = Colours();
        const auto& codes = colours->materialCodes;
        colours->materials->SetIndex(static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin()));
    }
    // Waits in order for the wheel bundle, for each product panel's own bundle and then for 40
    // frames in which slides and refreshes can end. Reading the car earlier could catch a part
    // that is still being replaced.
    void Settle() override {
        ASSERT_TRUE(RunUntil([] { return !WheelHelper::CurrentBundle(); }));
        // The casts give both entries one type, which the braced list needs; a null caliper panel
        // stays null and is skipped.
        for (ProductContentView* panel : {static_cast<ProductContentView*>(disc), static_cast<ProductContentView*>(Calipers())})
            if (panel) {
                // A panel without a bundle helper counts as finished. That is the case after a
                // refused caliper, which never starts a download.
                ASSERT_TRUE(RunUntil([panel] { return !panel->bundleHelper || panel->bundleHelper->Progress() >= 2; }));
            }
        Frames(40);
    }

    // --- what is compared: the brakes on the car and the plan

    static std::string CarState() {
        // One line of text per wheel, so a failed comparison prints which wheel and which value
        // differ. A line holds whether disc and caliper are the factory ones, the disc's scale,
        // the caliper's offset, and the paint of caliper and closure.
        std::ostringstream state;
        const WheelsBehaviour& model = *CarHelper::WheelsBehaviour;
        // Describes a part by the first renderer found under it. A missing part, renderer or
        // material all give "none", so a wheel without a closure can still be compared.
        const auto look = [&state](const SceneObject* part) {
            const Renderer* renderer = part ? part->GetInChildren<Renderer>(Inactive::Included) : nullptr;
            const auto material = renderer ? renderer->SharedMaterial() : nullptr;
            if (!material) {
                state << " none";
                return;
            }
            char text[48];
            // Colour is reduced to 8 bits a channel and metallic to two decimals, so tiny float
            // differences after an undo do not count as a change.
            std::snprintf(text, sizeof text, " %s/%.2f", Text(Rgba8::FromColor(material->GetColor())).c_str(),
                          material->GetFloat("_Metallic"));
            state << text;
        };
        for (int i = 0; i < model.wheelsCount; ++i) {
            const SceneObject* discPart = model.brakeDisc[i].Get();
            const SceneObject* caliper = model.brakeCaliper[i].Get();
            // Compares object identity, not looks: a product that resembles the factory part is
            // still told apart, and an undo has to put the original object back.
            state << "w" << i << (discPart == model.originalBrakeDisc[i].Get() ? " factory disc" : " product disc")
                  << (caliper == model.originalBrakeCaliper[i].Get() ? " factory caliper" : " product caliper");
            const Vector3 scale = discPart ? discPart->GetTransform()->LocalScale() : Vector3{};
            const float at = caliper ? caliper->GetTransform()->LocalPosition().y : 0;
            char size[48];
            std::snprintf(size, sizeof size, " %.3f %.4f", scale.y, at);
            state << size;
            look(caliper);
            look(model.brakeClosure[i].Get());
            state << "\n";
        }
        return state.str();
    }
    // Both halves must match. The car alone would miss a stale plan, and the plan alone would miss
    // a part left on the wheel.
    struct State {
        std::string car, plan;
        bool operator==(const State&) const = default;
    };
    static State Now() { return {CarState(), json::ToJson(*CarHelper::Config())}; }
    // Reads the live record at each call, so an expectation after an undo sees the present plan
    // and not an earlier copy.
    static const Configs::WheelConfig& Front() { return *CarHelper::WheelsBehaviour->frontWheel; }
    static const Configs::WheelConfig& Rear() { return *CarHelper::WheelsBehaviour->rearWheel; }
    static std::string Names(const std::vector<Ref<SceneObject>>& objects) {
        std::string names;
        for (const auto& o : objects) names += (names.empty() ? "" : " ") + o->Name();
        return names;
    }

    testing_support::TestServer assets;
    BrakeView* screen = nullptr;
    BrakeDiscSubView* disc = nullptr;
    TabControl* tabs = nullptr;
    State opened;
    std::vector<Subscription> toasts;
    std::vector<std::string> infos;
};

TEST_F(BrakeViewTest, ADiscOffersTheDiametersAndThicknessesItsItemsAreSoldIn) {
    OpenChoice(disc);
    TapTile(disc, kDisc);
    EXPECT_EQ(Front().BrakeDisc->Id, kDisc);
    EXPECT_EQ(disc->sizeValues, (std::vector<float>{340, 350}));
    EXPECT_EQ(Front().BrakeDisc->Size, 340) << "the factory 345 mm is not sold: the smallest diameter";
    EXPECT_EQ(Names(disc->thicknessObjs), "23 25");
    // At 340, the smallest of the two diameters, only the plus button has somewhere to go; one
    // step then gives 350.
    EXPECT_FALSE(disc->minusSize->interactable);
    EXPECT_TRUE(disc->plusSize->interactable);
    disc->plusSize->onClick.Invoke();
    // Read with no wait in between: a step writes the plan at once.
    EXPECT_EQ(Front().BrakeDisc->Size, 350);
    EXPECT_EQ(disc->diameterLabel->text, "直径：350");
    EXPECT_EQ(Names(disc->thicknessObjs), "23 25") << "a diameter step leaves the thickness row";
    EXPECT_EQ(Rear().BrakeDisc->Id, 0) << "the rear axle keeps its factory disc";

    disc->thicknessObjs[1]->Get<Toggle>()->SetIsOn(true);
    EXPECT_EQ(Front().BrakeDisc->Thickness, 25);
}

TEST_F(BrakeViewTest, OpeningThePagesChangesNothingInThePlanOrTheHistory) {
    OpenChoice(disc);
    TapTile(disc, kDisc);
    // A stored plan whose disc is at a diameter its product is no longer sold in.
    CarHelper::WheelsBehaviour->frontWheel->BrakeDisc->Size = 300;
    // Taken after the diameter was set to 300, which is not among the offered 340 and 350. A page
    // that moved the disc to an offered size while refreshing would change the plan and fail the
    // comparison.
    const State before = Now();
    Page(1);
    Page(2);
    Page(0);
    Axle(false);
    Axle(true);  // the disc page shows the front disc again
    EXPECT_EQ(Now().plan, before.plan) << "no page, axle or drum refresh writes the plan";
    EXPECT_EQ(disc->diameterLabel->text, "直径：300") << "the disc's own diameter is shown";
    EXPECT_FALSE(Front().Caliper->Color) << "the colour page made no colour record";
    // The history should hold three steps: the disc, the switch to the rear and the switch back.
    // Two undos take back the switches and the third the disc; had a page recorded a step of its
    // own, the third undo would not reach the disc.
    Undo();
    Undo();
    EXPECT_TRUE(screen->frontWheelToggle->IsOn()) << "the two axle switches undone";
    Undo();
    EXPECT_EQ(Front().BrakeDisc->Id, 0) << "the pages recorded nothing: the next undo takes the disc back";
}

TEST_F(BrakeViewTest, ACaliperForTheRearAxleIsRefusedOnTheFrontAndANameWithoutFittingDataIsNotOffered) {
    std::vector<std::string> warnings;
    // Listening starts before the page opens, so a warning given while the products are being
    // filtered is caught.
    const Subscription log = Debug::OnLogMessage().Subscribe([&warnings](const std::string& text, LogType type) {
        if (type == LogType::Warning) warnings.push_back(text);
    });
    Page(1);
    CaliperSubView* calipers = Calipers();
    ASSERT_TRUE(calipers);
    OpenChoice(calipers);
    EXPECT_FALSE(Tile(calipers, kNameless)) << "no fitting data: not offered";
    EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                           [](const std::string& w) { return w.find("卡钳 1") != std::string::npos; }),
              warnings.end());
    const State before = Now();
    TapTile(calipers, kRearCaliper);
    EXPECT_EQ(infos, std::vector<std::string>{"该产品只适用后轮！"});
    // Compares the car as well as the plan, so neither a fitted part nor a written id gets past
    // the refusal.
    EXPECT_EQ(Now(), before) << "refused before any download";
    EXPECT_FALSE(calipers->bundleHelper);

    Axle(false);
    TapTile(calipers, kRearCaliper);
    // The fields come from the product's name, 2/18/340/380/20_Rear: the leading 2 limits it to
    // the rear axle, and the rest are read in order into the four values below.
    const Configs::CaliperConfig& rear = *Rear().Caliper;
    EXPECT_EQ(rear.Id, kRearCaliper);
    EXPECT_EQ(rear.AdaptedMinRimSize, 18);
    EXPECT_EQ(rear.AdaptedMinBrakeDiscSize, 340);
    EXPECT_EQ(rear.AdaptedMaxBrakeDiscSize, 380);
    EXPECT_EQ(rear.D_Value, 20);
    EXPECT_EQ(Front().Caliper->Id, 0);
}

TEST_F(BrakeViewTest, CaliperNamesParseOnlyWithAllFiveFittingFields) {
    struct Case {
        const char* name;
        bool fits;
        int positions;
    };
    // The two good names show that decimals are accepted and that the text may hold further
    // underscores. The others fail one by one: four fields only, a letter as position, no
    // underscore, a number with a letter inside, and an empty name.
    for (const Case& c : {Case{"2/18/340/380/20_x", true, 2}, Case{"0/17.5/300/400/12.5_a_b", true, 0},
                          Case{"1/18/340/380_x", false, 0}, Case{"a/18/340/380/20_x", false, 0},
                          Case{"1/18/340/380/20", false, 0}, Case{"1/18/3x0/380/20_x", false, 0}, Case{"", false, 0}}) {
        const auto fit = CaliperSubView::ParseFit(c.name);
        EXPECT_EQ(fit.has_value(), c.fits) << c.name;
        // The result holds a value only for a name that parsed, so the positions of the failing
        // cases are not looked at.
        if (fit) {
            EXPECT_EQ(fit->availablePositions, c.positions) << c.name;
        }
    }
}

// Walks one history forwards, back to the opened screen, forwards again and partly back. The first
// five rows each store a new state, and each later row names the stored state it must match
// exactly.
TEST_F(BrakeViewTest, UndoAndRedoOverDiscDiameterCaliperColourAndMaterialRestoreTheCarAndThePlan) {
    OpenChoice(disc);
    // The same code as the red swatch's, set before any row runs, so the walk does not depend on a
    // material chosen earlier.
    ColorHelper::CurrentMaterial = "paoguang";
    struct Row {
        const char* what;
        std::function<void()> act;
        int same;  // the state after that row (0: the opened screen), or -1 for a new state
    };
    const auto undo = [this] { Undo(); };
    const auto redo = [this] { Redo(); };
    const auto twice = [](std::function<void()> step) {
        // The step is captured by value, because the returned function runs long after this call
        // has ended.
        return [step] {
            step();
            step();
        };
    };
    const std::vector<Row> rows = {
        {"the drilled disc on the front: 340 mm", [this] { TapTile(disc, kDisc); }, -1},  // 1
        {"a plus step: 350 mm",
         [this] {
             disc->plusSize->onClick.Invoke();
             Settle();
         },
         -1},  // 2
        {"the caliper page and the six-piston caliper with its red",
         [this] {
             Page(1);
             OpenChoice(Calipers());
             TapTile(Calipers(), kCaliper);
         },
         -1},  // 3
        {"the colour page: the closures in blue on the yaguang drum row",
         [this] {
             Page(2);
             Part(false);
             // The drum turn adds no undo step of its own: the single undo of the closure colour
             // below must bring back the material too.
             Drum("yaguang");
             ColorHelper::OnColorChanged.Invoke(kBlue, kBlue);
             Settle();
         },
         -1},  // 4
        {"the calipers in yaguang",
         [this] {
             Part(true);
             ColorHelper::OnMaterialChanged.Invoke("yaguang", true);
             Settle();
         },
         -1},  // 5
        {"undo the caliper material", undo, 4},
        {"undo the part switch", undo, 4},
        {"undo the closure colour: its colour and material back", undo, 3},
        {"undo the part switch", undo, 3},
        {"undo the caliper and its swatch", twice(undo), 2},
        {"undo the plus step", undo, 1},
        {"undo the disc", undo, 0},
        {"redo the disc", redo, 1},
        {"redo the plus step", redo, 2},
        {"redo the caliper and its swatch", twice(redo), 3},
        {"redo the part switch and the closure colour", twice(redo), 4},
        {"redo the part switch and the caliper material", twice(redo), 5},
        {"undo down to the disc", [this] {
             // Eight steps are recorded: disc, plus step, caliper, swatch, part switch, closure
             // colour, part switch and caliper material. Seven undos therefore leave just the
             // disc, which is state 1.
             for (int i = 0; i < 7; ++i) Undo();
         }, 1},
    };
    // The opened screen is state 0, so the state stored by the nth new row has index n, matching
    // the numbers in the table.
    std::vector<State> states = {opened};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        const State now = Now();
        if (row.same < 0) {
            // Rows with a new state all come first, so the last stored state is the one just
            // before this action.
            EXPECT_NE(now.car, states.back().car) << "a change shows on the car";
            EXPECT_NE(now.plan, states.back().plan) << "and is in the plan";
            states.push_back(now);
            continue;
        }
        // Stops the test on a wrong number in the table before it is used as an index.
        ASSERT_LT(row.same, static_cast<int>(states.size()));
        EXPECT_EQ(now.car, states[row.same].car);
        EXPECT_EQ(now.plan, states[row.same].plan);
    }
}

}  // namespace
