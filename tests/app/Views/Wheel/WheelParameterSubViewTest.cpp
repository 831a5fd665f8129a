// The rim screen's parameter page over the generated car on its factory wheels, a catalogue rim
// recorded on the front axle: sliders dragged through the event system, widths picked from the fitted
// rim's list, steps, reset and sync, each compared with the wheel model's transforms and the plan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/UIManager.h"
#include "Views/Wheel/RimView.h"
#include "Views/Wheel/WheelParameterSubView.h"
#include "engine/Json.h"
#include "engine/RectTransform.h"
#include "support/PartScreenFixture.h"
#include "support/PointerSteps.h"

using namespace engine;

namespace {

constexpr int kRim = 12;

// Every test starts on the parameter page with the front axle edited. The front carries a
// catalogue rim id on a factory wheel model and the rear is wholly factory, so one car covers both
// the case with a width list and the case without.
class WheelParameterSubViewTest : public paint_test::PartScreenFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        Models::ProductBrand brand;
        brand.Id = 1;
        Models::ProductContent rim{.Id = kRim, .Name = "Mono", .Choice = true};
        // Three widths in 18 inch and one in 19 inch. A diameter step therefore changes the width
        // list, and 19 inch with 9 J is a size that is not sold.
        rim.Items = {{.Id = 121, .Price = 2000, .Size = 18, .Width = 8},
                     {.Id = 122, .Price = 2100, .Size = 18, .Width = 8.5f},
                     {.Id = 123, .Price = 2200, .Size = 18, .Width = 9},
                     {.Id = 124, .Price = 2500, .Size = 19, .Width = 8.5f}};
        brand.Products = {rim};
        LoadCarWithProducts({brand});
        for (Wheel* factory : {&CarHelper::FrontWheel(), &CarHelper::RearWheel()}) {
            factory->MinOffset = 0;  // spacers of 0 to 30 mm
            factory->MaxOffset = 3;
            factory->MinDipAngle = -5;
            factory->MaxDipAngle = 2;
        }
        // Sets the id in the config without fitting a rim, before the screen is shown. The wheel
        // keeps its factory parts while the page finds the product's sizes.
        CarHelper::WheelsBehaviour->frontWheel->RimId = kRim;
        screen = UIManager::Show<RimView>();
        ASSERT_TRUE(screen);
        Settle();
        // Taken while the parameter page is still closed, so comparing with it later also covers
        // what opening that page does.
        opened = Now();
        page = screen->GetTransform()->Find("Tabs/Contents/Page1");
        screen->GetTransform()->Find<Toggle>("Tabs/Menus/Menu1")->SetIsOn(true);
        Settle();
        parameters = page->Get<WheelParameterSubView>();
        ASSERT_TRUE(parameters && parameters->IsActiveAndEnabled());
    }

    void Settle() override {
        Frames(45);  // the group slides and slider fades have run
    }

    // --- the page's controls

    void Tap(const std::string& path) {
        // Invokes the click handler directly, without a pointer, and takes a path relative to the
        // parameter page.
        page->Find<Button>(path)->onClick.Invoke();
        Settle();
    }
    // Opens the slider with its toggle and drags it from one fraction of its track to another.
    void Drag(const char* control, float from, float to) {
        // The slider has to be open and at rest before its track is measured, or the pointer
        // positions below would be worked out from a place it then leaves.
        page->Find<Toggle>(std::string("RimParameter/") + control)->SetIsOn(true);
        Settle();
        auto* track = page->Find<RectTransform>(std::string("RimParameter/") + control + "Slider");
        const Rect r = track->GetRect();
        // Turns a fraction of the track into a pointer position at mid-height: 0 is the left end
        // and 1 the right. Fractions outside that range fall beyond the track, as -0.5 does by
        // half its width, which is how a test pulls past an end.
        const auto at = [track, &r](float t) {
            const Vector3 p = track->TransformPoint({r.XMin() + r.width * t, r.Center().y, 0});
            return Vector2{p.x, p.y};
        };
        testing_support::Press(at(from));
        // The halfway stop makes the drag report more than one move, and the whole gesture must
        // still end up as a single undo step.
        testing_support::MoveTo(at((from + to) / 2));
        testing_support::MoveTo(at(to));
        testing_support::Release();
        Settle();
    }
    void PickWidth(int itemId) {
        page->Find<Toggle>("RimParameter/Width/Content/" + std::to_string(itemId))->SetIsOn(true);
        Settle();
    }
    std::vector<std::string> WidthRow() const {
        std::vector<std::string> row;
        Transform* content = page->Find("RimParameter/Width/Content");
        // Starts at 1 because child 0 is not one of the sold sizes; an empty result means that no
        // size is listed. A row reads like 122 18"x8.5J, with "on" added when it is selected.
        for (int i = 1; i < content->ChildCount(); ++i) {
            Transform* cell = content->GetChild(i);
            row.push_back(cell->GetSceneObject()->Name() + " " + cell->Find<engine::Text>("Text")->text +
                          (cell->Get<Toggle>()->IsOn() ? " on" : ""));
        }
        return row;
    }

    // --- what is compared: the wheels' fitment transforms and the plan

    static std::string CarState() {
        std::ostringstream state;
        const WheelsBehaviour& model = *CarHelper::WheelsBehaviour;
        const auto put = [&state](const char* what, Vector3 v) {
            char text[96];
            // + 0 writes a negative zero as 0.
            std::snprintf(text, sizeof text, " %s %.4f/%.4f/%.4f", what, v.x + 0.0f, v.y + 0.0f, v.z + 0.0f);
            state << text;
        };
        // Gives null for an index past the end of a list and for an empty slot, testing the size
        // before it indexes. Optional parts can then be asked for on any wheel.
        const auto node = [](const WheelsBehaviour::Nodes& nodes, int i) {
            return static_cast<size_t>(i) < nodes.size() && nodes[i] ? nodes[i]->GetTransform() : nullptr;
        };
        for (int i = 0; i < model.wheelsCount; ++i) {
            state << "w" << i;
            // Used without a null check, unlike the parts below, so each wheel up to wheelsCount
            // must have its node.
            put("camber", node(model.wheels, i)->LocalEulerAngles());
            // The lists are held by pointer, so building the pairs copies no nodes. A part that is
            // absent writes nothing, and one that appears or goes away therefore changes the text
            // too.
            for (auto [what, nodes] : {std::pair{"tyre", &model.tires}, std::pair{"rim", &model.rims},
                                       std::pair{"bone", &model.rimsBone}, std::pair{"sub", &model.rimsSub}})
                if (Transform* t = node(*nodes, i)) put(what, t->LocalPosition());
            for (auto [what, nodes] : {std::pair{"rimShape", &model.rimsBone}, std::pair{"tyre1", &model.bone1_Tire},
                                       std::pair{"tyre3", &model.bone3_Tire}})
                if (Transform* t = node(*nodes, i)) put(what, t->LocalScale());
            state << "\n";
        }
        return state.str();
    }
    struct State {
        std::string car, plan;
        bool operator==(const State&) const = default;
        // Prints the plan as well as the car, so a difference in either can be seen in the failure
        // message.
        friend void PrintTo(const State& s, std::ostream* out) { *out << "\n" << s.car << s.plan; }
    };
    static State Now() { return {CarState(), json::ToJson(*CarHelper::Config())}; }
    // Looks the config up on every call, so the checks read the object in place at that moment.
    // Being static, it can also be used in lambdas that capture nothing.
    static Configs::WheelConfig& Front() { return *CarHelper::WheelsBehaviour->frontWheel; }
    static Configs::WheelConfig& Rear() { return *CarHelper::WheelsBehaviour->rearWheel; }

    RimView* screen = nullptr;
    Transform* page = nullptr;
    WheelParameterSubView* parameters = nullptr;
    State opened;
};

TEST_F(WheelParameterSubViewTest, OpeningThePageTheGroupsAndTheSlidersChangesNothing) {
    EXPECT_EQ(Now(), opened);
    // The state is compared after each toggle without closing the one before, so effects that add
    // up would show as well. The spoke slider is left out because a one-piece rim hides it.
    for (const char* toggle : {"RimParameter/ET", "RimParameter/Spacer", "RimParameter/DipAngle",
                               "Switch/TireParameter", "Switch/RimParameter"}) {
        page->Find<Toggle>(toggle)->SetIsOn(true);
        Settle();
        EXPECT_EQ(Now(), opened) << toggle;
    }
    EXPECT_FALSE(page->Find("RimParameter/Spoke")->GetSceneObject()->ActiveSelf()) << "a one-piece rim";
    EXPECT_TRUE(page->Find("RimParameter")->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(page->Find("TireParameter")->GetSceneObject()->ActiveSelf());
}

TEST_F(WheelParameterSubViewTest, EveryParameterChangeIsOneStepThatUndoAndRedoRestoreExactly) {
    struct Row {
        const char* change;
        std::function<void()> make;
        std::function<bool()> changed;
    };
    // The page has already set its controls for a one-piece rim, so the flag needs the call on the
    // next line to take effect.
    CarHelper::WheelsBehaviour->IsSplit[0] = true;  // shows the spoke slider
    parameters->UpdateControlState();
    // Drags are checked with loose bounds, since the end value depends on the track's pixels.
    // Camber pulled to 0.2 of -5 to 2 gives about -3.6, and a spacer at 0.7 of 30 mm gives about
    // 21. Widths, sizes and steps are discrete and must match exactly.
    const Row rows[] = {
        {"ET drag", [this] { Drag("ET", 0.5f, 0.85f); }, [] { return Front().ETValue > 45; }},
        {"spoke drag", [this] { Drag("Spoke", 0.5f, 0.2f); }, [] { return Front().SpokeValue != 0; }},
        {"spacer drag", [this] { Drag("Spacer", 0.1f, 0.7f); }, [] { return Front().Spacing > 15; }},
        {"camber drag", [this] { Drag("DipAngle", 0.5f, 0.2f); },
         [] {
             const float tenths = Front().DipAngle * 10;  // kept to tenths of a degree
             return Front().DipAngle < -3 && std::abs(tenths - std::round(tenths)) < 1e-3f;
         }},
        {"width pick", [this] { PickWidth(123); }, [] { return Front().JValue == 9; }},
        {"diameter step", [this] { Tap("RimParameter/Diameter/Minus"); }, [] { return Front().RimSize == 17; }},
        {"J step", [this] { Tap("RimParameter/JValue/Plus"); }, [] { return Front().JValue == 8.5f; }},
        {"K step", [this] { Tap("TireParameter/KValue/Plus"); }, [] { return Front().Tire->KValue == 245; }},
        {"B step", [this] { Tap("TireParameter/BValue/Plus"); }, [] { return Front().Tire->BValue == 50; }},
    };
    const std::string rearAsOpened = json::ToJson(Rear());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        const State before = Now();
        row.make();
        EXPECT_TRUE(row.changed());
        EXPECT_EQ(json::ToJson(Rear()), rearAsOpened) << "the rear axle stays";
        const State after = Now();
        // Compares the car text alone, so a change that reached the plan but not the wheel model
        // fails here.
        EXPECT_NE(after.car, before.car);
        Undo();
        EXPECT_EQ(Now(), before);
        Redo();
        EXPECT_EQ(Now(), after);
        Undo();  // the next row starts from the car as it was opened
        EXPECT_EQ(Now(), before);
    }
    EXPECT_EQ(Now(), opened);
}

TEST_F(WheelParameterSubViewTest, SlidersStopAtTheFitmentRanges) {
    struct Row {
        const char* slider;
        // A plain function pointer accepts only lambdas without captures, which works here because
        // Front is static.
        float (*value)();
        float low, high;
    };
    // The formula gives 223.2 / 2 = 111.6, and the row rounds it, so the slider is expected to
    // stop at -112 and 112.
    const auto et = WheelHelper::GetETValueForRange(true);  // ±(8 J × 25.4 + 20) / 2
    const Row rows[] = {
        {"ET", [] { return Front().ETValue; }, std::round(et[0]), std::round(et[1])},
        {"Spacer", [] { return static_cast<float>(Front().Spacing); }, 0, 30},
        {"DipAngle", [] { return Front().DipAngle; }, -5, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slider);
        // Both drags end half a track beyond an end. The values are then compared exactly, because
        // a stop at the limit leaves no pixel error.
        Drag(row.slider, 0.5f, -0.5f);
        EXPECT_EQ(row.value(), row.low);
        Drag(row.slider, 0.5f, 1.5f);
        EXPECT_EQ(row.value(), row.high);
    }
}

TEST_F(WheelParameterSubViewTest, TheWidthListFollowsTheFittedRimItsSizeAndTheAxleWidth) {
    // The front axle is 18 inch with 8 J, so the three 18 inch sizes are listed and the 8 J one is
    // selected.
    EXPECT_EQ(WidthRow(), (std::vector<std::string>{"121 18\"x8J on", "122 18\"x8.5J", "123 18\"x9J"}));
    EXPECT_TRUE(page->Find("RimParameter/WidthTips")->GetSceneObject()->ActiveSelf());

    Tap("RimParameter/JValue/Plus");
    EXPECT_EQ(WidthRow(), (std::vector<std::string>{"121 18\"x8J", "122 18\"x8.5J on", "123 18\"x9J"}))
        << "a step to a width the rim is sold in selects it";
    // The width stays at 8.5 J while the size becomes 19 inch, so the list shrinks to the one
    // entry sold in that size, already selected.
    Tap("RimParameter/Diameter/Plus");
    EXPECT_EQ(WidthRow(), (std::vector<std::string>{"124 19\"x8.5J on"}));
    Tap("RimParameter/JValue/Plus");
    EXPECT_EQ(WidthRow(), (std::vector<std::string>{"124 19\"x8.5J"})) << "9 J is not sold in 19\"";
    EXPECT_TRUE(page->Find("RimParameter/WidthTips")->GetSceneObject()->ActiveSelf());

    // An open slider takes the list's place until it closes.
    page->Find<Toggle>("RimParameter/ET")->SetIsOn(true);
    Settle();
    EXPECT_FALSE(page->Find("RimParameter/Width")->GetSceneObject()->ActiveSelf());
    // Leaving the tab must close the open slider, and that gives the width list its place back.
    screen->GetTransform()->Find<Toggle>("Tabs/Menus/Menu0")->SetIsOn(true);
    Settle();
    EXPECT_FALSE(page->Find<Toggle>("RimParameter/ET")->IsOn()) << "a tab change closes the slider";
    EXPECT_TRUE(page->Find("RimParameter/Width")->GetSceneObject()->ActiveSelf());

    // The rear axle wears its factory rim: no list.
    screen->GetTransform()->Find<Toggle>("Tabs/Menus/Menu1")->SetIsOn(true);
    screen->rearWheelToggle->SetIsOn(true);
    Settle();
    EXPECT_TRUE(WidthRow().empty());
    EXPECT_FALSE(page->Find("RimParameter/WidthTips")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(parameters->etSlider->GetValue(), Rear().ETValue) << "the sliders show the rear axle";
    // The range follows the axle: false asks for the rear one, and index 1 is its upper end.
    EXPECT_EQ(parameters->etSlider->MaxValue(), WheelHelper::GetETValueForRange(false)[1]);
}

TEST_F(WheelParameterSubViewTest, ResetPutsTheEditedAxleBackAndSyncCopiesItOntoTheOther) {
    // Five different parameters are moved away from their factory values, so a field that sync or
    // reset left out would show up.
    Drag("ET", 0.5f, 0.9f);
    Drag("Spacer", 0.1f, 0.5f);
    Drag("DipAngle", 0.5f, 0.1f);
    Tap("RimParameter/Diameter/Plus");
    Tap("TireParameter/KValue/Minus");
    // A copy, not a reference, so the rim size and ET read from it after the reset are still the
    // changed ones.
    const Configs::WheelConfig changed = Front();

    Tap("Switch/Sync");
    // The entries of a braced list must all have the same type, so the whole-number fields are
    // converted to float to match the others.
    for (auto [field, front, rear] : {std::tuple{"ET", changed.ETValue, Rear().ETValue},
                                      std::tuple{"spacer", float(changed.Spacing), float(Rear().Spacing)},
                                      std::tuple{"camber", changed.DipAngle, Rear().DipAngle},
                                      std::tuple{"size", float(changed.RimSize), float(Rear().RimSize)},
                                      std::tuple{"K", changed.Tire->KValue, Rear().Tire->KValue}})
        EXPECT_EQ(rear, front) << field;

    Tap("Switch/Reset");
    // Size, widths and ET are expected from the factory wheel, while spacer and camber have to
    // return to zero.
    const Wheel& factory = CarHelper::FrontWheel();
    EXPECT_EQ(Front().RimSize, factory.Size);
    EXPECT_EQ(Front().JValue, factory.JValue);
    EXPECT_EQ(Front().Tire->KValue, factory.KValue);
    EXPECT_EQ(Front().ETValue, factory.ETValue);
    EXPECT_EQ(Front().Spacing, 0);
    EXPECT_EQ(Front().DipAngle, 0);
    // The rear axle still has the values sync gave it, which shows that the reset touched the
    // front alone.
    EXPECT_EQ(Rear().RimSize, changed.RimSize) << "reset leaves the other axle";
    EXPECT_EQ(Rear().ETValue, changed.ETValue);
}

}  // namespace
