/*
 * Checks the two halves of the glow: the switch on the main camera, held on by a set of reasons,
 * and the mask that colours a lamp's renderers. LightingHelper keeps the reasons as bits in one
 * static number, and the camera's GlowEffect follows whether that number is zero. The fixture
 * builds the scene and names the main camera, which must happen before a reason is raised.
 */
#include <gtest/gtest.h>

#include "Common/GlowEffect.h"
#include "Common/GlowMask.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/LightingHelper.h"
#include "engine/Camera.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class GlowReasonsTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        CameraHelper::Main = SceneObject::Find("/Vantor/Main Camera")->Get<Camera>();
    }
};

// Each step builds on the state the last one left. Light adds 1, Decal 2 and TakePicture 4, so
// light and decal give 3, and dropping the light leaves 2. Lowering a reason that isn't set
// changes nothing.
TEST_F(GlowReasonsTest, TheMainCameraGlowsWhileAnyReasonIsSet) {
    struct Step {
        bool enable;
        GlowType reason;
        int reasons;
        bool glowing;
    };
    const Step steps[] = {
        {true, GlowType::Light, 1, true},        {true, GlowType::Decal, 3, true},
        {true, GlowType::Light, 3, true},   // raised twice: no change
        {false, GlowType::Light, 2, true},  // the decal still holds it
        {false, GlowType::TakePicture, 2, true}, {false, GlowType::Decal, 0, false},
        {false, GlowType::Decal, 0, false},      {true, GlowType::TakePicture, 4, true},
    };
    EXPECT_FALSE(LightingHelper::MainGlowOn());
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.enable ? "enable " : "disable ") << static_cast<int>(s.reason));
        if (s.enable)
            LightingHelper::EnableGlow(s.reason);
        else
            LightingHelper::DisableGlow(s.reason);
        EXPECT_EQ(LightingHelper::glowType, s.reasons);
        EXPECT_EQ(LightingHelper::MainGlowOn(), s.glowing);
        EXPECT_EQ(CameraHelper::Main->Get<GlowEffect>()->Enabled(), s.glowing) << "the switch is the camera's";
        EXPECT_EQ(CameraHelper::Main->effects.glow, s.glowing) << "the camera's picture blooms";
    }
}

// Two reasons are raised, so clearing just one of them would leave the number above zero.
TEST_F(GlowReasonsTest, UnloadingTheCarClearsEveryReason) {
    LightingHelper::EnableGlow(GlowType::Light);
    LightingHelper::EnableGlow(GlowType::Decal);
    CarHelper::UnLoad();
    EXPECT_EQ(LightingHelper::glowType, 0);
    EXPECT_FALSE(LightingHelper::MainGlowOn());
}

// A lamp's mask colours every renderer below it, also ones that were inactive, while it is enabled.
TEST_F(GlowReasonsTest, AGlowMaskMarksTheRenderersBelowIt) {
    SceneObject* lamp = SceneObject::Create("lamp_head");
    SceneObject* lens = SceneObject::Create("lens", lamp->GetTransform());
    SceneObject* bulb = SceneObject::Create("bulb", lamp->GetTransform());
    // Inactive before the mask is added, to show that the mask's search covers inactive children
    // too.
    bulb->SetActive(false);
    Renderer* renderers[] = {lens->Add<MeshRenderer>(), bulb->Add<MeshRenderer>()};
    auto* mask = lamp->Add<GlowMask>();
    mask->entries.front().glowColor = {1, 0.9f, 0.6f, 1};
    // The colour was changed after the mask was added, so it has to be applied again.
    mask->Refresh();
    for (Renderer* r : renderers) EXPECT_EQ(r->glowColor, mask->entries.front().glowColor);
    mask->SetEnabled(false);
    for (Renderer* r : renderers) EXPECT_EQ(r->glowColor, Color::Clear());
}

}  // namespace
