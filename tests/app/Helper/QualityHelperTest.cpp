/*
 * Checks that a quality level reaches the render resolution in GraphicsQuality, the effects of the
 * main and the mirror camera, and the name ConfigHelper stores. The fixture builds the scene and
 * hands its camera to CameraHelper. Each test then calls Init, which applies High when nothing is
 * stored yet, and later changes go through SetQuality. The checks read shared static state back,
 * so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "Helper/CameraHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/QualityHelper.h"
#include "Web/Helper/StorageHelper.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The main scene's cameras and "/PostProcessing" on a 2340 x 1080 screen.
class QualityHelperTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        StorageHelper::Key = "QuillaneTestKey";
        Screen::SetDevice(Device(2340, 1080, {0, 0, 2340, 1080}));
        BuildScene();
        CameraHelper::Main = SceneObject::Find("/Vantor/Main Camera")->Get<Camera>();
        SceneObject::Create("PostProcessing");
    }
    static Vector2 Resolution() {
        return {static_cast<float>(GraphicsQuality::RenderWidth()),
                static_cast<float>(GraphicsQuality::RenderHeight())};
    }
    static bool Antialiasing() { return CameraHelper::Main->effects.fastAntialiasing; }
};

TEST_F(QualityHelperTest, TheFirstStartAppliesAndStoresHigh) {
    QualityHelper::Init();
    EXPECT_EQ(Resolution(), (Vector2{2340, 1080}));
    EXPECT_TRUE(Antialiasing());
    EXPECT_TRUE(CameraHelper::Main->effects.ambientOcclusion);
    EXPECT_EQ(ConfigHelper::Quality(), "High");
    QualityHelper::EnableDepthOfField(true);
    EXPECT_TRUE(CameraHelper::Main->effects.depthOfField);
    QualityHelper::EnableDepthOfField(false);
    EXPECT_FALSE(CameraHelper::Main->effects.depthOfField);
}

// Both sides of the 2340 x 1080 screen are scaled alike: Medium by 0.8 gives 1872 x 864, Low and
// None by 0.6 give 1404 x 648.
TEST_F(QualityHelperTest, LevelsScaleTheResolutionAndSwitchTheAntialiasing) {
    QualityHelper::Init();
    // Created after Init, so Init cannot have set this camera's effects; SetQuality has to reach
    // it.
    Camera* mirror = SceneObject::Create("ContrastCamera")->Add<Camera>();
    CameraHelper::Mirror = mirror;
    const struct {
        QualityHelper::Quality level;
        bool save;
        Vector2 resolution;
        bool antialiasing, occlusion;
        const char* stored;
    } cases[] = {
        {QualityHelper::Quality::Medium, true, {1872, 864}, true, false, "Medium"},
        {QualityHelper::Quality::Low, false, {1404, 648}, false, false, "Medium"},
        {QualityHelper::Quality::None, true, {1404, 648}, false, false, "None"},
        {QualityHelper::Quality::High, true, {2340, 1080}, true, true, "High"},
    };
    // The rows build on each other: Low is applied without saving, so the stored name is still the
    // "Medium" of the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(QualityHelper::NameOf(c.level)));
        QualityHelper::SetQuality(c.level, c.save);
        EXPECT_EQ(Resolution(), c.resolution);
        EXPECT_EQ(Antialiasing(), c.antialiasing);
        EXPECT_EQ(mirror->effects.fastAntialiasing, c.antialiasing) << "the compare camera too";
        EXPECT_EQ(CameraHelper::Main->effects.ambientOcclusion, c.occlusion);
        EXPECT_EQ(ConfigHelper::Quality(), c.stored);
    }
    QualityHelper::FastModeAntialiasing(true);
    EXPECT_TRUE(CameraHelper::Main->effects.fastMode);
    EXPECT_TRUE(mirror->effects.fastMode);
}

TEST_F(QualityHelperTest, AStoredNameThatIsNoLevelOrNoVolumeLeavesTheDefaults) {
    const struct {
        const char* stored;
        bool volume;
    } cases[] = {{"Ultra", true}, {"None", true}, {"Low", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // 0 x 0 serves as a marker: if Init applied any level, the resolution would no longer be
        // zero.
        GraphicsQuality::SetRenderResolution(0, 0);
        ConfigHelper::SetQuality(c.stored);
        // The volume is not created again, so the row without it has to stay the last one.
        if (!c.volume) Object::DestroyNow(SceneObject::Find("/PostProcessing"));
        QualityHelper::Init();
        EXPECT_EQ(Resolution(), (Vector2{0, 0}));
        EXPECT_FALSE(Antialiasing());
        EXPECT_EQ(ConfigHelper::Quality(), c.stored);
    }
}

}  // namespace
