// Undo and redo over the tool bar's history across body paint and rim changes: after every step the
// car and the plan are what they were at the matching earlier state.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Helper/CameraHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "support/PartScreenFixture.h"
#include "support/PartProducts.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Views/Body/PartialColorSubView.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Render/Renderer.h"
#include "engine/Transform.h"
#include "support/TestServer.h"

using namespace engine;

namespace {

// Every painting row passes kWhite as the second colour, so rows differ in their first colour and
// in the part they paint.
const Color kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

// Rim products: 12 the one-piece rim with one two-part colour, 11 the two-piece rim without colours.
constexpr int kRim = 12, kSplitRim = 11, kRimColour = 5;

// Fixture for both tests. Rows of a table act through the helpers below, and after each row the
// car and the plan are read back as text and compared. Rim bundles load asynchronously, so a state
// may be read only once Settle() has returned.
class UndoRedoAcrossScreensTest : public paint_test::PartScreenFixture {
protected:
    // The bundles are served before the car and its catalogue are loaded, and the paint screen
    // opens last, so each test starts with that screen showing and its picker set.
    void SetUp() override {
        PaintFixture::SetUp();
        for (const char* part : {"rim", "rim_split"})
            part_products::Serve(assets, part, std::string("parts/") + part, bundleKey_);
        LoadCarWithProducts(Catalogue());
        // A material other than the "yaguang" that a later row settles on, so that row has
        // something to change.
        ColorHelper::CurrentMaterial = "gaoguang";
        OpenPaintScreen();
    }

    std::vector<Models::ProductBrand> Catalogue() const {
        // The links carry the base URL of this fixture's own server, so they are built at run time
        // from the same part names that SetUp() serves.
        const auto link = [this](const char* part) { return assets.BaseUrl() + "/parts/" + part + ".bundle"; };
        Models::ProductBrand brand;
        brand.Products.resize(2);
        brand.Products[0].Id = kSplitRim;
        brand.Products[0].Bundle = link("rim_split");
        brand.Products[1].Id = kRim;
        brand.Products[1].Bundle = link("rim");
        // Code and ColorValue are parallel lists joined by '#': entry i of both belongs to colour
        // part i of the rim. Here part 0 gets "yaguang" with 2040C0FF and part 1 gets "paoguang"
        // with C0C0C0FF.
        brand.Products[1].Colors.push_back(
            Models::ProductColor{.Id = kRimColour, .Code = "#yaguang#paoguang#", .ColorValue = "#2040C0FF#C0C0C0FF#"});
        return {brand};
    }

    // Also called when a test comes back to the paint screen, so the picker is read anew from the
    // current view and no pointer from an earlier opening is kept.
    void OpenPaintScreen() {
        ASSERT_TRUE(UIManager::Show("DIYColorView"));
        Engine::Tick();
        picker = UIManager::CurrentView->Get<PartialColorSubView>();
        ASSERT_TRUE(picker);
    }

    // --- the rim screen's product step, standing in for that screen until it is built: a keyframe
    // over (product id, colour id) of one axle whose one action fits the product (with its colour,
    // which the screen records as a step of its own) or, for product 0, the factory rim, and writes
    // the axle's wheel record as the screen does.

    void ChooseRim(bool front, int productId, int colorId) {
        // The old ids are copied out before FitRim(), because axle is a reference to the live
        // record and FitRim() zeroes both ids in it. Going from the factory rim to product 12 in
        // colour 5 gives a step from (0, 0) to (12, 5).
        const Configs::WheelConfig& axle = Axle(front);
        const int fromProduct = axle.RimId, fromColour = axle.RimColorId;
        FitRim(front, productId, colorId);
        Settle();
        // The step is added after the rim is in place. Its action takes either pair, so undo and
        // redo share one path: (0, 0) refits the factory rim, (12, 5) loads the product and
        // colours it. The action only starts the load and does not wait for it.
        bar->AddStep(std::make_unique<Step<int, int>>(
            fromProduct, fromColour, productId, colorId,
            [this, front](const int& p, const int& c) { FitRim(front, p, c); }, true));
    }

    // Clears the axle's record first, so that no colour, colour id or nuts of the previous rim
    // stay in the plan, then fits the new rim. With product 0 the cleared record is the final one
    // and nothing is loaded; otherwise the fitting goes on in the callback, after this method has
    // returned.
    void FitRim(bool front, int productId, int colorId) {
        Configs::WheelConfig& axle = Axle(front);
        axle.RimColors = nullptr;
        axle.RimId = 0;
        axle.RimColorId = 0;
        if (axle.Nuts) axle.Nuts->clear();
        if (productId == 0) {
            WheelHelper::ChangeWheelHub(nullptr, front, !front, false);
            return;
        }
        axle.RimId = productId;
        // Counted before the coroutine starts, so the count is right even if the callback runs at
        // once.
        ++loading;
        // Only the axle being changed passes an id; the other passes 0, and the callback takes the
        // prefab of the same side.
        CoroutineHelper::StartCoroutine(WheelHelper::LoadBundle(
            front ? productId : 0, front ? 0 : productId, *ConfigHelper::Rims(),
            [this, front, colorId](WheelHelper::Prefab frontRim, WheelHelper::Prefab rearRim) {
                // The hub is changed before the colouring, since PaintRim() reads the colour
                // records of the rim now on the axle. The count drops last, so Settle() cannot
                // finish between fitting and colouring.
                WheelHelper::ChangeWheelHub(front ? frontRim : rearRim, front, !front, false);
                if (colorId != 0) PaintRim(front, colorId);
                --loading;
            },
            AssetType::Rim));
    }

    // One colour per colourable rim part, with its material code.
    static void PaintRim(bool front, int colorId) {
        // Colours are searched by id across all brands and products, so an id has to be unique in
        // the whole catalogue; with duplicates the last one found would win.
        const Models::ProductColor* colour = nullptr;
        for (const auto& brand : *ConfigHelper::Rims())
            for (const auto& product : brand.Products)
                for (const auto& c : product.Colors)
                    if (c.Id == colorId) colour = &c;
        ASSERT_TRUE(colour);
        const std::vector<std::string> colours = Split(colour->ColorValue), codes = Split(colour->Code);
        const WheelHelper::ColorRecords& records = WheelHelper::GetRimColors(front);
        WheelHelper::ColorRecords copies;
        // Stops at the shorter of the two lists: a rim with more colour parts than the product has
        // colours passes on records for the first ones only.
        for (size_t i = 0; i < records.size() && i < colours.size(); ++i) {
            // The edit is made on a clone, which leaves the record held in the rim's own list as
            // it was until the change call below.
            auto copy = ColorHelper::Clone(records[i]);
            copy->Color = copy->SubColor = colours[i];
            copy->MatCode = codes[i];
            copies.push_back(std::move(copy));
        }
        // FitRim() has set this id to 0, so it is written again here, once the colour is known to
        // exist.
        Axle(front).RimColorId = colorId;
        if (front)
            WheelHelper::ChangeFrontRimColor(copies);
        else
            WheelHelper::ChangeRearRimColor(copies);
    }

    // Splits at '#' and drops empty pieces, so leading and trailing separators do no harm:
    // "#yaguang#paoguang#" yields "yaguang" and "paoguang".
    static std::vector<std::string> Split(const std::string& joined) {
        std::vector<std::string> parts;
        std::stringstream stream(joined);
        for (std::string part; std::getline(stream, part, '#');)
            if (!part.empty()) parts.push_back(part);
        return parts;
    }

    // Returns the live record by reference, so writes through it change the car's own data. A car
    // must be loaded.
    static Configs::WheelConfig& Axle(bool front) {
        return front ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
    }

    // Rim loads have ended and their bundles are released.
    void Settle() override {
        // Both conditions are needed: the count covers the loads started by FitRim(), the bundle
        // check covers the release that follows them.
        ASSERT_TRUE(RunUntil([this] { return loading == 0 && !WheelHelper::CurrentBundle(); }));
        Frames(2);
    }

    // --- user input

    void PickWholeCar() {
        // The whole car is picked by the partial view's close button, after which the selected id
        // is "body".
        Click(SceneObject::Find("/UICanvas/Views/DIYColorView(Clone)/Partial/Close/CloseBtn"));
        ASSERT_EQ(ColorHelper::PartialId, "body");
    }
    // Selects the part only if it is not selected already, by the close button for the body and by
    // the part list for the rest. The colour event names no part, so the selection must be right
    // before it fires; the assertion stops the painting otherwise.
    void Paint(const std::string& part, Color colour) {
        if (part == "body" && ColorHelper::PartialId != "body")
            PickWholeCar();
        else if (part != ColorHelper::PartialId)
            picker->partialItems->OnSelectItem.Invoke(
                picker->partialItems->GetTransform()->Find(part)->GetSceneObject());
        ASSERT_EQ(ColorHelper::PartialId, part);
        ColorHelper::OnColorChanged.Invoke(colour, kWhite);
    }

    // --- a table of steps: each row acts, then the car and the plan must equal the state recorded
    // after row `same` (0: the loaded car), or, for a change (kNew), differ from the last state and
    // are recorded as the next one.

    static constexpr int kNew = -1;
    // One line of a table; `same` is an index into the states recorded so far, not a row number.
    struct Row {
        const char* what;
        std::function<void()> act;
        int same;
    };

    void Play(const std::vector<Row>& rows) {
        // State 0 is whatever holds when Play() starts. Only kNew rows append, so the n-th kNew
        // row records state n, and undo or redo rows leave the numbering alone.
        std::vector<State> states{Now()};
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            row.act();
            const State now = Now();
            if (row.same == kNew) {
                // The comparison is with the last recorded state, not the one just before the row.
                // After undoing back to state 2, "paint C" is compared with state 4 and recorded
                // as 5.
                EXPECT_NE(now.car, states.back().car) << "a change shows on the car";
                EXPECT_NE(now.plan, states.back().plan) << "and is in the plan";
                states.push_back(now);
                continue;
            }
            // A row can refer only to a state already recorded; this ends the run before an index
            // past the end is used.
            ASSERT_LT(row.same, static_cast<int>(states.size()));
            EXPECT_EQ(now.car, states[row.same].car);
            EXPECT_EQ(now.plan, states[row.same].plan);
        }
    }
    // The name is captured as a bare pointer, so it must outlive the table; the string literals
    // used by the tests do.
    std::function<void()> Painting(const char* part, Color colour) {
        return [this, part, colour] { Paint(part, colour); };
    }
    std::function<void()> Rim(bool front, int productId, int colorId) {
        return [this, front, productId, colorId] { ChooseRim(front, productId, colorId); };
    }
    std::function<void()> Undoing() {
        return [this] { Undo(); };
    }
    // Several redos count as one row, so only the state after the last of them is compared.
    std::function<void()> Redoing(int times = 1) {
        return [this, times] {
            for (int i = 0; i < times; ++i) Redo();
        };
    }

    // --- what is compared

    // The painted parts (colour, second colour, material) and each wheel's rim: factory or fitted
    // product, the rims in place, and the colour and material of its colour parts.
    static std::string CarState() {
        std::ostringstream state;
        // Appends one part's look, or " none" when the part is missing or has no material, so a
        // lost part shows up as a difference instead of a crash.
        const auto look = [&state](const SceneObject* part) {
            const auto material = part ? part->Get<Renderer>()->SharedMaterial() : nullptr;
            if (!material) {
                state << " none";
                return;
            }
            char metallic[16];
            // Two decimals, so tiny floating-point differences do not make two equal looks
            // unequal.
            std::snprintf(metallic, sizeof metallic, "%.2f", material->GetFloat("_Metallic"));
            state << " " << Text(Rgba8::FromColor(material->GetColor())) << "/"
                  << Text(Rgba8::FromColor(material->GetColor("_Rimcolor"))) << "/" << metallic;
        };
        // No row picks door_rl or mirror_left by itself: they show what painting the whole body
        // reaches and that a change to a single part leaves others alone.
        for (const char* id : {"body_shell", "hood_front", "door_rl", "roof_top", "mirror_left"}) {
            state << id;
            look(Part(id));
            state << "\n";
        }
        const WheelsBehaviour& model = *CarHelper::WheelsBehaviour;
        for (int i = 0; i < model.wheelsCount; ++i) {
            const SceneObject* rim = model.rims[i].Get();
            // Counts the active rim objects under the wheel, so an old rim left in place beside
            // the new one changes the text even when the rim pointer is right.
            int shown = 0;
            const Transform* point = model.wheels[i]->GetTransform();
            for (int c = 0; c < point->ChildCount(); ++c)
                shown += point->GetChild(c)->GetSceneObject()->Name() == "lunquan" &&
                         point->GetChild(c)->GetSceneObject()->ActiveSelf();
            // The split flag is kept per axle: wheels 0 and 1 read entry 0, the later ones entry
            // 1.
            state << "w" << i << (rim == model.originalRims[i].Get() ? " factory" : " product")
                  << (model.IsSplit[i < 2 ? 0 : 1] ? " split" : "") << " rims shown " << shown;
            for (const char* part : {"19_1", "19_2"}) {
                const Transform* found = rim ? rim->GetTransform()->Find(part) : nullptr;
                look(found ? found->GetSceneObject() : nullptr);
            }
            state << "\n";
        }
        return state.str();
    }
    // The whole configuration is written out, so a field that undo fails to restore is noticed
    // without being named here.
    static std::string PlanJson() { return json::ToJson(*CarHelper::Config()); }

    // Both halves are plain text copies, so a recorded state does not follow later changes to the
    // car.
    struct State {
        std::string car, plan;
    };
    static State Now() { return {CarState(), PlanJson()}; }

    testing_support::TestServer assets;
    PartialColorSubView* picker = nullptr;
    int loading = 0;
};

TEST_F(UndoRedoAcrossScreensTest, UndoAndRedoOverPaintAndRimChangesRestoreTheCarAndThePlanExactly) {
    // Painting after an undo cuts off the steps ahead, so from state 2 the history becomes paint
    // A, rim X, paint C. With rim Z added it holds four steps, since picking the whole car adds
    // none, and Redoing(4) from state 0 therefore ends at state 6, passing through 1, 2 and 5.
    Play({
        {"paint A: the body blue", Painting("body", kBlue), kNew},                         // 1
        {"rim X: the coloured rim on the front axle", Rim(true, kRim, kRimColour), kNew},  // 2
        {"paint B: the roof green", Painting("roof_top", kGreen), kNew},                   // 3
        {"rim Y: the two-piece rim on the rear axle", Rim(false, kSplitRim, 0), kNew},     // 4
        {"undo rim Y", Undoing(), 3},
        {"undo paint B", Undoing(), 2},
        {"redo paint B", Redoing(), 3},
        {"undo paint B again", Undoing(), 2},
        {"undo rim X", Undoing(), 1},
        {"redo rim X", Redoing(), 2},
        {"redo paint B", Redoing(), 3},
        {"redo rim Y", Redoing(), 4},
        {"redo at the end of the chain", Redoing(), 4},
        {"undo rim Y", Undoing(), 3},
        {"undo paint B", Undoing(), 2},
        {"undo rim X", Undoing(), 1},
        {"undo paint A", Undoing(), 0},
        {"undo on an empty history", Undoing(), 0},
        {"redo paint A", Redoing(), 1},
        {"redo rim X", Redoing(), 2},
        {"paint C after an undo: the hood red", Painting("hood_front", kRed), kNew},  // 5
        {"the redo chain is gone", Redoing(), 5},
        {"rim Z: the factory rim back on the front axle", Rim(true, 0, 0), kNew},  // 6
        {"the whole car picked again: a selection only", [this] { PickWholeCar(); }, 6},
        {"undo rim Z", Undoing(), 5},
        {"undo paint C while the whole car is picked", Undoing(), 2},
        {"undo rim X", Undoing(), 1},
        {"undo paint A", Undoing(), 0},
        {"redo all", Redoing(4), 6},
        {"a material settled: the body in yaguang", [] { ColorHelper::OnMaterialChanged.Invoke("yaguang", true); },
         kNew},                                                                                    // 7
        {"a film colour", [] { ColorHelper::OnFilmChanged.Invoke(7, 42, kGreen, kBlue); }, kNew},  // 8
        {"undo the film", Undoing(), 7},
        {"undo the material", Undoing(), 6},
        {"redo both", Redoing(2), 8},
    });
}

// The paint screen records on the part-screen history, which the hub empties when it shows again;
// what was recorded while the hub showed stays on the hub's own history.
TEST_F(UndoRedoAcrossScreensTest, ThePaintScreensStepsEndWithItAndTheHubKeepsItsOwn) {
    // Closes the screen first, then puts the tool bar on the hub's history, which the argument
    // true selects.
    const auto backToHub = [this] {
        UIManager::Return();
        bar->SwitchUndoRedoSystem(true);
        Frames(1);
    };
    // The tool bar is switched to the part-screen history before the screen opens, so whatever is
    // painted there is recorded on it.
    const auto paintScreen = [this] {
        bar->SwitchUndoRedoSystem(false);
        OpenPaintScreen();
    };
    // The fixture has already opened the paint screen, so paint A needs no row to enter it. Its
    // step is gone once the hub shows, which is why undo there stays at state 1. The hub's rim
    // step outlasts the second visit, and undoing it at the end leads back to state 1, with the
    // body still blue.
    Play({
        {"paint A on the paint screen", Painting("body", kBlue), kNew},  // 1
        {"back on the hub: the paint stays", backToHub, 1},
        {"undo on the hub does not take it back", Undoing(), 1},
        {"a rim on the hub's history", Rim(true, kSplitRim, 0), kNew},  // 2
        {"undo on the hub", Undoing(), 1},
        {"redo on the hub", Redoing(), 2},
        {"the paint screen again", paintScreen, 2},
        {"paint B", Painting("body", kGreen), kNew},  // 3
        {"undo paint B", Undoing(), 2},
        {"nothing more on the part-screen history", Undoing(), 2},
        {"back on the hub", backToHub, 2},
        {"undo the hub's rim", Undoing(), 1},
    });
    // The rim was the only step on the hub's history, so once it is undone the undo button has
    // nothing left to act on.
    EXPECT_FALSE(bar->undo->interactable) << "paint A went with the first paint screen";
}

}  // namespace
