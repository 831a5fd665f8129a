// Factory mode: its colour texts, the factory-mode flag and leaving the screen.
#include <gtest/gtest.h>

#include "Helper/CarHelper.h"
#include "support/ContentFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Factory/FactoryColorSubView.h"
#include "Views/Factory/FactoryView.h"
#include "Views/Home/HomeView.h"

using namespace engine;

namespace {

// Adds nothing to the content fixture; it gives the test below its own suite name.
class FactoryViewTest : public testing_support::ContentFixture {};

TEST(FactoryColorsTest, AColourTextGivesTheMainAndTheSecondColour) {
    const struct {
        const char* text;
        Color main, sub;
    } cases[] = {
        {"#FF0000", {1, 0, 0, 1}, {1, 0, 0, 1}},                // one colour: the second is the main one
        {"#FF0000#0000FF", {1, 0, 0, 1}, {0, 0, 1, 1}},         // main, then second
        {"##00FF00#", {0, 1, 0, 1}, {0, 1, 0, 1}},              // stray marks at the ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [main, sub] = FactoryColorSubView::ParseColors(c.text);
        // The same three channel checks run first on the main colour and then on the second one.
        // Alpha is not compared.
        for (const auto& [got, want] : {std::pair{main, c.main}, std::pair{sub, c.sub}}) {
            EXPECT_NEAR(got.r, want.r, 0.01f);
            EXPECT_NEAR(got.g, want.g, 0.01f);
            EXPECT_NEAR(got.b, want.b, 0.01f);
        }
    }
}

TEST_F(FactoryViewTest, TheScreenTurnsFactoryModeOnAndLeavingEndsItBackOrHome) {
    // Two rounds: with a HomeView underneath, leaving has to bring back that same object; with
    // nothing underneath, a HomeView still has to become the current view.
    for (const bool below : {true, false}) {
        SCOPED_TRACE(below ? "a screen below" : "the only screen");
        Start();
        ViewBehaviour* under = below ? UIManager::Add("HomeView") : nullptr;
        auto* factory = dynamic_cast<FactoryView*>(UIManager::Show("FactoryView"));
        ASSERT_TRUE(factory);
        Frames(2);
        EXPECT_TRUE(CarHelper::FactoryMode);
        // Return is called directly, as no button is needed here, and the flag is read one frame
        // later.
        factory->Return();
        Frames(1);
        EXPECT_FALSE(CarHelper::FactoryMode);
        ASSERT_TRUE(UIManager::CurrentView);
        EXPECT_TRUE(dynamic_cast<HomeView*>(UIManager::CurrentView.Get())) << "never a dead end";
        if (under) {
            EXPECT_EQ(UIManager::CurrentView.Get(), under);
        }
        // GoogleTest runs SetUp once per test, so the app is restarted and the fixture set up
        // again by hand before the next round calls Start.
        Restart();
        ContentFixture::SetUp();
    }
}

}  // namespace
