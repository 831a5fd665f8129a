/*
 * Checks how toggles in one group share a single choice, using three of them side by side on a
 * canvas. Clicks go through the scene fixture, and each toggle's change event is appended to one
 * list with the toggle's index, so the tests can check the order of notifications as well as the
 * final state. The check mark's enabled state stands for what the user sees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/RectTransform.h"
#include "engine/UI/Image.h"
#include "engine/UI/Toggle.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ToggleTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        group = canvas_->Add<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* object = SceneObject::Create("t" + std::to_string(i), canvas_->GetTransform(), true);
            // Centres at -800, 0 and 800, far enough apart for a click to be meant for one toggle.
            static_cast<RectTransform*>(object->GetTransform())->SetAnchoredPosition({-800.0f + 800.0f * i, 0});
            object->Add<Image>();
            auto* toggle = object->Add<Toggle>();
            toggle->graphic = SceneObject::Create("Check", object->GetTransform(), true)->Add<Image>();
            toggle->SetGroup(group);
            // The index is captured by value, since the loop variable is gone by the time an event
            // arrives.
            toggle->onValueChanged.Subscribe([this, i](bool on) { changes.push_back({i, on}); });
            toggles.push_back(toggle);
        }
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
};

TEST_F(ToggleTest, AGroupKeepsOneChoice) {
    Click(toggles[0]->GetSceneObject());
    Click(toggles[2]->GetSceneObject());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}})) << "others go off first";
    EXPECT_FALSE(toggles[0]->graphic->Enabled());
    EXPECT_TRUE(toggles[2]->graphic->Enabled());

    changes.clear();
    // The list is cleared before this click and compared only after the next one, so the single
    // entry {2, false} also proves that the refused click notified nobody.
    Click(toggles[2]->GetSceneObject());
    EXPECT_TRUE(toggles[2]->IsOn()) << "the last toggle on stays on unless the group allows switching off";
    group->allowSwitchOff = true;
    Click(toggles[2]->GetSceneObject());
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{2, false}}));
}

TEST_F(ToggleTest, SettingWithoutNotifyChangesOnlyTheLook) {
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[1]->graphic->Enabled());
    // Turning on toggle 0 also turns off toggle 1 through the group, and that side effect must be
    // silent too.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(toggles[1]->IsOn()) << "the group still keeps one choice";
    EXPECT_TRUE(changes.empty());
}

}  // namespace
