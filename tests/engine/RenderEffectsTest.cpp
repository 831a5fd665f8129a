// Offscreen rendering of the cameras' screen effects: bloom from the glow mask, the Gaussian blur of
// the whole picture, the post-process edge smoothing, and the render resolution of 3D pictures.
#include <gtest/gtest.h>

#include "RenderOffscreenFixture.h"
#include "engine/Screen.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr Color kBlack{0, 0, 0, 1};
// Bright, yet below where the tone mapping starts to compress.
constexpr Color kWhite{0.8f, 0.8f, 0.8f, 1};

// Pixels between the black ground and the white shape: an edge's blend.
int Blended(const std::vector<Rgba8>& pixels) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](Rgba8 p) { return p.g > 10 && p.g < 194; }));
}

float Brightness(Color c) { return c.r + c.g + c.b; }

TEST_F(RenderOffscreenTest, GlowBloomsAroundGlowingRenderersTheCameraSees) {
    Camera* camera = MakeCamera({0, 0, -6});
    camera->backgroundColor = kBlack;
    SceneObject* lamp = MakeObject(Quad({0.3f, 0.3f}), {MakeMaterial("Unlit/Texture", {0.5f, 0.5f, 0.5f, 1})});
    auto* lampRenderer = lamp->Get<MeshRenderer>();
    // In front of the lamp and just as big: it hides the lamp wholly.
    SceneObject* cover = MakeObject(Quad({0.32f, 0.32f}), {MakeMaterial("Unlit/Texture", kBlack)}, {0, 0, -1});

    // The lamp spans 17 pixels round the centre; the probe lies 6 pixels beside it.
    const int probeX = kWidth / 2 + 14, probeY = kHeight / 2;
    struct Case {
        bool glow;
        Color glowColor;
        bool covered;
        bool blooms;
        const char* what;
    } cases[] = {
        {false, {1, 0.6f, 0.2f, 1}, false, false, "the camera's glow off"},
        {true, {1, 0.6f, 0.2f, 1}, false, true, "a glowing lamp"},
        {true, Color::Clear(), false, false, "a lamp that does not glow"},
        {true, {1, 0.6f, 0.2f, 1}, true, false, "a glowing lamp hidden behind a surface"},
        {false, {1, 0.6f, 0.2f, 1}, false, false, "the glow switched off again"},
    };
    for (const Case& c : cases) {
        camera->effects.glow = c.glow;
        lampRenderer->glowColor = c.glowColor;
        cover->SetActive(c.covered);
        Engine::Tick();
        Color probe = Frame().GetPixel(probeX, probeY);
        if (c.blooms) {
            EXPECT_GT(probe.r, 0.15f) << c.what;
            EXPECT_GT(probe.r, probe.b) << c.what << ": the glow has the lamp's hue";
        } else {
            EXPECT_LT(Brightness(probe), 0.01f) << c.what;
        }
    }
}

// A decal glows in its picture's shape: only the picture's opaque left half blooms, and the
// picture's scale (a twin's flip) moves the glow with it.
TEST_F(RenderOffscreenTest, ShapedGlowFollowsThePicturesAlpha) {
    Camera* camera = MakeCamera({0, 0, -6});
    camera->backgroundColor = kBlack;
    camera->effects.glow = true;
    auto picture = std::make_shared<Texture2D>(2, 1);
    picture->filterMode = FilterMode::Point;
    picture->SetPixel(0, 0, {1, 1, 1, 1});
    picture->SetPixel(1, 0, {1, 1, 1, 0});
    picture->Apply();
    auto material = MakeMaterial("Unlit/Texture", {0.5f, 0.5f, 0.5f, 1});
    material->SetMainTexture(picture);
    SceneObject* decal = MakeObject(Quad({0.6f, 0.3f}), {material});
    auto* renderer = decal->Get<MeshRenderer>();
    renderer->glowColor = {1, 0.6f, 0.2f, 1};

    // The quad spans 34 pixels round the centre; the probes lie 6 pixels beyond its sides.
    const int left = kWidth / 2 - 23, right = kWidth / 2 + 23, y = kHeight / 2;
    struct Case {
        bool shaped;
        float scaleX;
        bool leftBlooms, rightBlooms;
    } cases[] = {
        {false, 1, true, true},
        {true, 1, true, false},
        {true, -1, false, true},
    };
    for (const Case& c : cases) {
        renderer->glowShaped = c.shaped;
        material->SetMainTextureScale({c.scaleX, 1});
        Engine::Tick();
        Texture2D frame = Frame();
        const float l = frame.GetPixel(left, y).r, r = frame.GetPixel(right, y).r;
        const std::string what = std::string(c.shaped ? "shaped" : "whole") + ", scale " + std::to_string(c.scaleX);
        EXPECT_EQ(l > 0.1f, c.leftBlooms) << what << ": left " << l;
        EXPECT_EQ(r > 0.1f, c.rightBlooms) << what << ": right " << r;
    }
}

TEST_F(RenderOffscreenTest, BlurSpreadsThePictureByItsRadius) {
    Camera* camera = MakeCamera({0, 0, -6});
    camera->backgroundColor = kBlack;
    // A white left half: its edge runs down the middle of the picture.
    MakeObject(Quad({4, 4}), {MakeMaterial("Unlit/Texture", kWhite)}, {-2, 0, 0});
    const int edge = kWidth / 2, y = kHeight / 2;
    struct Case {
        float radius;
        bool spread;
    } cases[] = {{0, false}, {5, true}, {0, false}};
    for (const Case& c : cases) {
        camera->effects.blurRadius = c.radius;
        Engine::Tick();
        Texture2D frame = Frame();
        Color inside = frame.GetPixel(edge - 4, y), outside = frame.GetPixel(edge + 4, y);
        if (c.spread) {
            EXPECT_LT(inside.g, 0.75f) << "radius " << c.radius;
            EXPECT_GT(outside.g, 0.05f) << "radius " << c.radius;
            EXPECT_GT(inside.g, outside.g);
        } else {
            EXPECT_NEAR(inside.g, 0.8f, 0.01f) << "radius " << c.radius;
            EXPECT_NEAR(outside.g, 0, 0.01f) << "radius " << c.radius;
        }
        // Far from the edge the picture keeps its colours.
        EXPECT_NEAR(frame.GetPixel(10, y).g, 0.8f, 0.02f) << "radius " << c.radius;
        EXPECT_NEAR(frame.GetPixel(kWidth - 10, y).g, 0, 0.02f) << "radius " << c.radius;
    }
}

TEST_F(RenderOffscreenTest, FastAntialiasingSmoothsEdgesOfASingleSampledPicture) {
    Camera* camera = MakeCamera({0, 0, -6});
    camera->backgroundColor = kBlack;
    SceneObject* box = MakeObject(Quad({1.2f, 1.2f}), {MakeMaterial("Unlit/Texture", kWhite)});
    box->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 20));
    struct Case {
        bool on, fastMode;
        bool smooth;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, true}, {false, true, false}};
    for (const Case& c : cases) {
        camera->effects.fastAntialiasing = c.on;
        camera->effects.fastMode = c.fastMode;
        Engine::Tick();
        const int partly = Blended(Frame().GetPixels32());
        if (c.smooth)
            EXPECT_GT(partly, 40) << "on " << c.on << ", fast mode " << c.fastMode;
        else
            EXPECT_EQ(partly, 0) << "on " << c.on << ", fast mode " << c.fastMode;
        EXPECT_NEAR(Frame().GetPixel(kWidth / 2, kHeight / 2).g, 0.8f, 0.01f) << "the inside stays white";
    }
}

TEST_F(RenderOffscreenTest, RenderResolutionScalesTheScenePictureNotTheFrame) {
    Camera* camera = MakeCamera({0, 0, -6});
    camera->backgroundColor = kBlack;
    SceneObject* box = MakeObject(Quad({1.2f, 1.2f}), {MakeMaterial("Unlit/Texture", kWhite)});
    box->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 20));
    struct Case {
        int width, height;
        bool coarse;
    } cases[] = {{0, 0, false}, {kWidth / 4, kHeight / 4, true}, {kWidth, kHeight, false}, {0, 0, false}};
    for (const Case& c : cases) {
        GraphicsQuality::SetRenderResolution(c.width, c.height);
        Engine::Tick();
        Texture2D frame = Frame();
        ASSERT_EQ(frame.Width(), kWidth);
        const int partly = Blended(frame.GetPixels32());
        if (c.coarse)
            EXPECT_GT(partly, 60) << c.width << "x" << c.height << ": edges scaled up";
        else
            EXPECT_EQ(partly, 0) << c.width << "x" << c.height;
        EXPECT_NEAR(frame.GetPixel(kWidth / 2, kHeight / 2).g, 0.8f, 0.01f);
        EXPECT_NEAR(frame.GetPixel(5, 5).g, 0, 0.01f);
    }
}

// A box standing on a floor, seen from above at an angle; both of one flat colour.
class RenderDepthEffectsTest : public RenderOffscreenTest {
protected:
    void SetUp() override {
        RenderOffscreenTest::SetUp();
        camera = MakeCamera({0, 2.5f, -6});
        camera->GetTransform()->SetRotation(Quaternion::Euler(20, 0, 0));
        camera->backgroundColor = kBlack;
        SceneObject* floor = MakeObject(Quad({12, 12}), {MakeMaterial("Unlit/Texture", kWhite)});
        floor->GetTransform()->SetRotation(Quaternion::Euler(90, 0, 0));
        box = MakeObject(Box(1), {MakeMaterial("Unlit/Texture", kWhite)}, {0, 0.5f, 0});
    }
    Camera* camera = nullptr;
    SceneObject* box = nullptr;
};

// Pixels darker than the flat colour.
int Darkened(const Texture2D& frame) {
    int n = 0;
    for (Rgba8 p : frame.GetPixels32()) n += p.g > 10 && p.g < 190;
    return n;
}

TEST_F(RenderDepthEffectsTest, AmbientOcclusionDarkensWhereTheBoxMeetsTheFloorOnly) {
    for (bool on : {false, true, false}) {
        camera->effects.ambientOcclusion = on;
        Engine::Tick();
        Texture2D frame = Frame();
        if (on)
            EXPECT_GT(Darkened(frame), 100) << "the crease along the box's foot";
        else
            EXPECT_EQ(Darkened(frame), 0);
        // Open floor and the middle of the box's front stay as they are.
        EXPECT_NEAR(frame.GetPixel(20, 20).g, 0.8f, 0.01f) << "on " << on;
        EXPECT_NEAR(frame.GetPixel(kWidth / 2, kHeight / 2 + 10).g, 0.8f, 0.01f) << "on " << on;
    }
}

// With the post-processing layer off the occlusion is not drawn; switched on again it is, settings kept.
TEST_F(RenderDepthEffectsTest, ThePostProcessLayerSwitchesTheCamerasEffectsOffAndOnAgain) {
    camera->effects.ambientOcclusion = true;
    for (bool layer : {true, false, true}) {
        camera->effects.postProcessLayer = layer;
        Engine::Tick();
        if (layer)
            EXPECT_GT(Darkened(Frame()), 100);
        else
            EXPECT_EQ(Darkened(Frame()), 0);
        EXPECT_TRUE(camera->effects.ambientOcclusion);
    }
}

TEST_F(RenderDepthEffectsTest, DepthOfFieldBlursWhatLiesAwayFromTheFocus) {
    camera->effects.ambientOcclusion = false;
    box->Get<MeshRenderer>()->SetSharedMaterial(MakeMaterial("Unlit/Texture", {0.1f, 0.5f, 0.1f, 1}));
    Engine::Tick();
    const Texture2D sharpBox = Frame();
    // Pixels of the box (green in the sharp picture) that changed: near its edges when it is blurred.
    const auto changed = [&] {
        Engine::Tick();
        const Texture2D frame = Frame();
        int n = 0;
        for (int y = kHeight / 2 - 40; y < kHeight / 2 + 40; ++y)
            for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x)
                if (const Color c = sharpBox.GetPixel(x, y); c.g > 0.3f && c.r < 0.3f)
                    n += std::fabs(frame.GetPixel(x, y).r - c.r) > 0.05f;
        return n;
    };
    camera->effects.depthOfField = true;
    camera->effects.focusRange = 3;
    camera->effects.focusDistance = 20;
    const int away = changed();
    camera->effects.focusDistance = 6;  // the box, 5.9 to 7 away
    const int focused = changed();
    EXPECT_GT(away, 100);
    EXPECT_LT(focused, away / 4);
    camera->effects.depthOfField = false;
    EXPECT_EQ(changed(), 0);
}

}  // namespace
