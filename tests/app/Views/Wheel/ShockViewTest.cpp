// The suspension screen built from its template over the generated car: the ride-height handles
// mapped to the factory suspension and to products, product choices, spacer and camber sliders, and
// undo and redo of each, which give back the body, the bars and the plan.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/SceneMarker.h"
#include "UIExtensions/UIManager.h"
#include "Views/Product/ProductDetailView.h"
#include "Views/Wheel/ShockSubView.h"
#include "Views/Wheel/ShockView.h"
#include "engine/Json.h"
#include "support/PartScreenFixture.h"

using namespace engine;

namespace {

// Each test drives the screen through its own handlers and sliders, lets it settle, and then reads
// the handles, the labels, the car body and the plan. The raw screen pointer is set in SetUp, so
// the helpers below may not be called before it.
class ShockViewTest : public paint_test::PartScreenFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        LoadCarWithProducts({});
        // Spacers of 0 to 30 mm and camber of -5° to 2° on both axles.
        for (Wheel* wheel : {&CarHelper::FrontWheel(), &CarHelper::RearWheel()}) {
            // The wheel's offset is in centimetres while spacers are set in millimetres, so 3 here
            // stands for the 30 mm the slider reaches.
            wheel->MaxOffset = 3;
            wheel->MinDipAngle = -5;
            wheel->MaxDipAngle = 2;
        }
        screen = UIManager::Show<ShockView>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // screen and its sub view without a null check.
        ASSERT_TRUE(screen);
        Frames(2);
        ASSERT_TRUE(screen->shockSubView);
        // The generic content (with its suspension list) is not synced by this fixture.
        screen->shocks = {{.Id = 7, .Height = -3, .MinHeight = -2, .MaxHeight = 2, .Name = "Coilover"},
                          {.Id = 8, .Height = 1, .MinHeight = 1, .MaxHeight = 1, .Name = "Fixed"}};
        // Product 7 has room to move on both sides of its height, while the bounds of product 8
        // coincide. That gives the tests one suspension with handles and one without.
        Settle();
    }
    // Waits a fixed number of frames rather than for a condition. A transition that ran longer
    // would leave Now reading handles that are still moving.
    void Settle() override { Frames(40); }

    // The handler goes by the name of the tile it is given: a product id as text, or "Template"
    // for the factory suspension. A bare object with that name replaces a real tile, and it is
    // destroyed before the frames run, so nothing may rely on it afterwards.
    void Choose(const char* tile) {
        SceneObject* named = SceneObject::Create(tile);
        screen->OnSelectItem(named);
        Object::Destroy(named);
        Settle();
    }
    ShockSubView& Bars() const { return *screen->shockSubView; }
    std::string Labels() const {
        std::string labels;
        for (const auto& label : Bars().showShockTexts) labels += (labels.empty() ? "" : " ") + label->GetText();
        return labels;
    }
    // Uses Position, not LocalPosition, because the expected values from 0.165 to 0.935 are in
    // that space.
    float HandleY(int i) const { return Bars().bizhendians[i]->GetTransform()->Position().y; }
    static const Configs::WheelConfig& Front() { return *CarHelper::WheelsBehaviour->frontWheel; }
    static const Configs::WheelConfig& Rear() { return *CarHelper::WheelsBehaviour->rearWheel; }

    struct State {
        std::string car, plan;
        bool operator==(const State&) const = default;
        // A failed comparison prints just the car text, so two states that differ only in the plan
        // look the same in the message.
        friend void PrintTo(const State& state, std::ostream* out) { *out << state.car; }
    };
    // Rounding to three or four decimals keeps float noise out of the comparison. Handles and bars
    // are sampled at 0 and 2, while the labels cover the whole list.
    State Now() const {
        const Transform* body = CarHelper::WheelsBehaviour->carbody->GetTransform();
        char car[160];
        std::snprintf(car, sizeof car, "body %.4f/%.3f bars %.3f %.3f %.3f %.3f", body->LocalPosition().y,
                      body->LocalEulerAngles().x, HandleY(0), HandleY(2),
                      Bars().huatiao[0]->GetTransform()->LocalPosition().x,
                      Bars().huatiao[2]->GetTransform()->LocalPosition().x);
        return {std::string(car) + " " + Labels(), json::ToJson(*CarHelper::Config())};
    }

    ShockView* screen = nullptr;
};

TEST_F(ShockViewTest, TheFactorySuspensionsHandlesSitAtTheHeightsAndAProductResetsThem) {
    // The profile's range is -4 to 3 cm: 0 cm sits 4/7 of the way up.
    EXPECT_NEAR(HandleY(0), 0.165f + 0.77f * 4 / 7, 1e-4);
    EXPECT_EQ(Labels(), "0.0cm 0.0cm 0.0cm 0.0cm");
    // The reverse mapping, from a handle's position to a height: the top of the travel must give
    // the upper bound of 3 cm.
    EXPECT_EQ(ShockSubView::HeightOf(Bars().shock, ShockSubView::kHighestY), 3);

    Choose("7");
    EXPECT_EQ(Front().ShockHeight, -3);
    EXPECT_EQ(Rear().ShockHeight, -3);
    EXPECT_EQ(CarHelper::Config()->ShockId, 7);
    // A product's bounds count from its own height. Height -3 with bounds -2 and 2 spans -5 to -1,
    // so -3 lies halfway and the handle is at 0.165 + 0.77 / 2 = 0.55.
    EXPECT_NEAR(HandleY(0), 0.55f, 1e-4) << "the product's own height mid-range";
    EXPECT_NEAR(HandleY(3), 0.55f, 1e-4);
    EXPECT_EQ(Labels(), "-3.0cm -3.0cm -3.0cm -3.0cm");
    EXPECT_NEAR(CarHelper::WheelsBehaviour->carbody->GetTransform()->LocalPosition().y,
                CarHelper::WheelsBehaviour->bodyHeightForWheel - 0.03f, 1e-4)
        << "the body 3 cm lower";
    ASSERT_TRUE(screen->detailView);

    Choose("8");
    EXPECT_FALSE(Bars().bizhendians[0]->ActiveSelf()) << "no range: no handles";
    EXPECT_EQ(Labels(), "1.0cm 1.0cm 1.0cm 1.0cm");
    Choose("Template");
    EXPECT_EQ(CarHelper::Config()->ShockId, 0);
    EXPECT_EQ(Front().ShockHeight, 0);
    EXPECT_FALSE(screen->detailView) << "the factory suspension has no card";
}

// The five edits give five undo steps but only four new states, because the repeated choice is a
// step without a change. Five undos therefore lead back to state 0, and five redos lead to state
// 4.
TEST_F(ShockViewTest, UndoAndRedoOverProductSpacerAndCamberRestoreTheBodyTheBarsAndThePlan) {
    struct Row {
        const char* what;
        std::function<void()> act;
        // Otherwise an index into states, where 0 is the screen as opened and the numbers beside
        // the rows mark the states they add.
        int same;  // -1: a new state
    };
    const auto undo = [this] { Undo(); };
    const auto redo = [this] { Redo(); };
    const auto spacer = [this](float mm) {
        return [this, mm] {
            screen->frontWheelSpacing->Value(mm);
            Settle();
        };
    };
    const std::vector<Row> rows = {
        {"the coilovers", [this] { Choose("7"); }, -1},      // 1
        {"the same again: a step, the same state", [this] { Choose("7"); }, 1},
        {"a 10 mm front spacer", spacer(10), -1},             // 2
        {"20 mm", spacer(20), -1},                             // 3
        {"front camber -2", [this] {
             screen->frontWheelDipAngle->Value(-2);
             Settle();
         }, -1},                                               // 4
        {"undo the camber", undo, 3},
        {"undo 20 mm", undo, 2},
        {"undo 10 mm", undo, 1},
        {"undo the repeated choice", undo, 1},
        {"undo the coilovers", undo, 0},
        {"redo all", [this] {
             for (int i = 0; i < 5; ++i) Redo();
         }, 4},
        {"undo once", undo, 3},
        {"redo once", redo, 4},
    };
    std::vector<State> states = {Now()};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        const State now = Now();
        // A new state must differ from the one saved last, and it takes the next index. The
        // continue keeps -1 from being used as an index below.
        if (row.same < 0) {
            EXPECT_NE(now, states.back());
            states.push_back(now);
            continue;
        }
        EXPECT_EQ(now, states[row.same]);
    }
    // The last redo brought the camber back on top of the 20 mm spacer, so the config and the
    // slider must both still show 20.
    EXPECT_EQ(Front().Spacing, 20);
    EXPECT_EQ(screen->frontWheelSpacing->slider->GetValue(), 20) << "the slider follows undo and redo";
}

}  // namespace
