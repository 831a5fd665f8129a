/*
 * Checks helpers that work on scene objects and cameras: enclosing bounds, recursive layer and
 * tag, camera captures into textures and a delayed action run as a coroutine. Tests of what a
 * capture draws open an offscreen display and compare pixels with a known background or a grey
 * corner. Delays are counted in frames of a stepped clock, so they do not depend on real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Utility/CommonUtility.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/SceneObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using CommonUtilityTest = testing_support::EngineFixture;

// A renderer whose mesh spans the local box of that centre and size, at a world position.
SceneObject* Box(const char* name, Transform* parent, Vector3 position, Vector3 localCenter, Vector3 size) {
    // The position is set in world space after parenting, so a parent's own position does not
    // shift the box.
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform()->SetPosition(position);
    auto mesh = std::make_shared<Mesh>();
    Vector3 lo = localCenter - size * 0.5f, hi = localCenter + size * 0.5f;
    // Four vertices are enough: lo and hi are opposite corners, so they alone fix the bounds.
    mesh->SetVertices({lo, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, hi});
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});
    object->Add<MeshSource>()->sharedMesh = mesh;
    object->Add<MeshRenderer>();
    return object;
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}
void ExpectBounds(const Bounds& b, Vector3 min, Vector3 max) {
    ExpectNear(b.Min(), min, "min");
    ExpectNear(b.Max(), max, "max");
}

TEST_F(CommonUtilityTest, BoundsEncloseTheRenderersOfActiveObjectsOnly) {
    SceneObject* empty = SceneObject::Create("empty");
    // The child has no renderer, so its position at 5, 5, 5 must not count and the result is the
    // default Bounds.
    SceneObject::Create("child", empty->GetTransform())->GetTransform()->SetPosition({5, 5, 5});
    EXPECT_EQ(CommonUtility::GetBounds(empty), Bounds());

    SceneObject* car = SceneObject::Create("car");
    car->GetTransform()->SetPosition({10, 0, 0});
    Box("body", car->GetTransform(), {10, 1, 0}, {0, 0, 0}, {4, 2, 2});
    ExpectBounds(CommonUtility::GetBounds(car), {8, 0, -1}, {12, 2, 1});

    Transform* wheels = SceneObject::Create("wheels", car->GetTransform())->GetTransform();
    Box("wheel", wheels, {13, 0.5f, 0}, {0, 0, 0.5f}, {1, 1, 1});
    Box("spare", wheels, {30, 0, 0}, {}, {1, 1, 1})->SetActive(false);
    // The wheel spans x 12.5 to 13.5, y 0 to 1 and z 0 to 1, so it only moves the right edge, from
    // 12 to 13.5. The inactive spare would have pushed it to 30.5.
    ExpectBounds(CommonUtility::GetBounds(car), {8, 0, -1}, {13.5f, 2, 1});
}

TEST_F(CommonUtilityTest, LayerAndTagReachEveryDescendant) {
    SceneObject* root = SceneObject::Create("ContrastVantor");
    SceneObject* body = SceneObject::Create("body", root->GetTransform());
    SceneObject* door = SceneObject::Create("door", body->GetTransform());
    SceneObject* wheel = SceneObject::Create("wheel", root->GetTransform());
    wheel->SetActive(false);
    SceneObject* outside = SceneObject::Create("Vantor");
    CommonUtility::SetLayerTagRecursively(root, "Untagged", 9);
    for (SceneObject* o : {root, body, door, wheel}) {
        EXPECT_EQ(o->Layer(), 9) << o->Name();
        EXPECT_EQ(o->Tag(), "Untagged") << o->Name();
    }
    EXPECT_EQ(outside->Layer(), 0);
}

TEST_F(CommonUtilityTest, CaptureHasTheRectanglesSizeAndPutsTheCamerasBack) {
    Screen::SetDevice([] {
        DeviceProfile d;
        d.width = 640;
        d.height = 360;
        d.safeArea = {0, 0, 640, 360};
        return d;
    }());
    auto* camera = SceneObject::Create("Main Camera")->Add<Camera>();
    auto* uiCamera = SceneObject::Create("UICamera")->Add<Camera>();
    auto own = std::make_shared<RenderTexture>(32, 32);
    // A half-width rectangle and a target of its own make it visible when a capture fails to put
    // them back.
    camera->rect = {0.5f, 0, 0.5f, 1};
    camera->targetTexture = own;
    uiCamera->targetTexture = own;

    // The width 1000.7 is cut to 1000. Both sizes exceed the 640 × 360 screen, so they must come
    // from the rectangle.
    auto shot = CommonUtility::CaptureCamera(camera, {0, 0, 1000.7f, 800}, true, uiCamera);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 1000);
    EXPECT_EQ(shot->Height(), 800);
    EXPECT_EQ(shot->GetPixel(999, 799).a, 1.0f);
    EXPECT_GT(shot->UpdateCount(), 0u);
    EXPECT_EQ(camera->rect, (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(camera->targetTexture, own);
    EXPECT_EQ(RenderTexture::Active(), own);
    // Unlike the main camera, the UI camera does not get its target back; it ends with none.
    EXPECT_EQ(uiCamera->targetTexture, nullptr);

    auto supersampled = CommonUtility::CaptureCameraAntiAliasing(camera, {0, 0, 40, 30}, 2, nullptr);
    ASSERT_TRUE(supersampled);
    EXPECT_EQ(supersampled->Width(), 80);
    EXPECT_EQ(supersampled->Height(), 60);
    // A new camera with the same target and rectangle gives the projection to expect; equality
    // shows that the antialiased capture left no altered matrix behind.
    auto fresh = SceneObject::Create("fresh")->Add<Camera>();
    fresh->targetTexture = own;
    fresh->rect = camera->rect;
    EXPECT_EQ(camera->ProjectionMatrix(), fresh->ProjectionMatrix());

    // A width of 0.5 is cut to 0, which leaves nothing to capture; the result is empty, as it is
    // for a null camera.
    EXPECT_FALSE(CommonUtility::CaptureCamera(camera, {0, 0, 0.5f, 10}, false, nullptr));
    EXPECT_FALSE(CommonUtility::CaptureCamera(nullptr, {0, 0, 10, 10}, false, nullptr));
}

class CommonUtilityCaptureTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running without a display.
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, 320, 180));
        camera_ = SceneObject::Create("Main Camera")->Add<Camera>();
        camera_->backgroundColor = kBackground;
    }
    void TearDown() override {
        Display::Close();
        EngineFixture::TearDown();
    }
    // Reads every seventh pixel in both directions, which for 1000 × 800 is 143 × 115 reads.
    // ASSERT leaves the function at the first wrong pixel. Alpha must be 1 although the
    // background's own alpha is 0.
    static void ExpectEverywhere(const Texture2D& texture, Color color) {
        for (int y = 0; y < texture.Height(); y += 7)
            for (int x = 0; x < texture.Width(); x += 7) {
                Color c = texture.GetPixel(x, y);
                ASSERT_NEAR(c.r, color.r, 0.01f) << x << "," << y;
                ASSERT_NEAR(c.g, color.g, 0.01f) << x << "," << y;
                ASSERT_NEAR(c.b, color.b, 0.01f) << x << "," << y;
                ASSERT_EQ(c.a, 1.0f) << x << "," << y;
            }
    }
    static constexpr Color kBackground{0.8f, 0.2f, 0.4f, 0.0f};
    Camera* camera_ = nullptr;
};

TEST_F(CommonUtilityCaptureTest, CapturesBeyondTheScreenSize) {
    camera_->rect = {0, 0, 0.5f, 1};  // the capture draws the whole target all the same
    auto shot = CommonUtility::CaptureCamera(camera_, {0, 0, 1000, 800}, false, nullptr);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 1000);
    EXPECT_EQ(shot->Height(), 800);
    ExpectEverywhere(*shot, kBackground);
}

TEST_F(CommonUtilityCaptureTest, RendersIntoTheTemporaryTargetWhenSet) {
    // With this shared target set, the capture renders into it, and reading it back afterwards
    // must find the background there.
    CommonUtility::TempRenderTexture = std::make_shared<RenderTexture>(64, 48);
    auto shot = CommonUtility::CaptureCamera(camera_, {0, 0, 64, 48}, false, nullptr);
    ASSERT_TRUE(shot);
    ExpectEverywhere(*shot, kBackground);

    Texture2D temp(64, 48);
    // ReadPixels reads from the active render texture, so the target has to be made active first.
    RenderTexture::SetActive(CommonUtility::TempRenderTexture);
    temp.ReadPixels({0, 0, 64, 48}, 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_NEAR(temp.GetPixel(10, 10).r, kBackground.r, 0.01f);
}

TEST_F(CommonUtilityCaptureTest, SupersampledCaptureAveragesToTheSameImage) {
    for (int upscale : {0, 1, 2}) {
        auto shot = CommonUtility::CaptureCameraAntiAliasing(camera_, {0, 0, 50, 30}, upscale, nullptr);
        ASSERT_TRUE(shot);
        // An upscale of 0 counts as 1, so the sizes are 50 × 30, 50 × 30 and 100 × 60.
        const int r = std::max(upscale, 1);
        EXPECT_EQ(shot->Width(), 50 * r);
        EXPECT_EQ(shot->Height(), 30 * r);
        ExpectEverywhere(*shot, kBackground);
    }
}

// A light grey corner (below the tone mapper's knee, so it is drawn as given) on black whose edges
// cross the screen at x = 160.3 and y = 90.3 pixels (from the bottom left). The four jitters sample each edge pixel twice on either side (half grey); with R = 2
// the tiles land so that the edges step up monotonically through one half-grey sub-pixel.
TEST_F(CommonUtilityCaptureTest, SupersampledCaptureSamplesEdgesBetweenPixels) {
    ASSERT_EQ(Screen::Width(), 320);
    ASSERT_EQ(Screen::Height(), 180);
    camera_->backgroundColor = Color::Black();
    constexpr float kDepth = 10;
    // Half the view's extent at the quad's depth turns pixels into world units: x 160.3 lies 0.3
    // pixels right of the centre, which is 0.3 / 160 of halfWidth.
    const float halfHeight = kDepth * std::tan(camera_->fieldOfView * Math::Deg2Rad / 2),
                halfWidth = halfHeight * 320 / 180;
    const float edgeX = (160.3f / 160 - 1) * halfWidth, edgeY = (90.3f / 90 - 1) * halfHeight;
    SceneObject* corner = SceneObject::Create("corner");
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{edgeX, edgeY, kDepth},
                       {edgeX + 50, edgeY, kDepth},
                       {edgeX, edgeY + 50, kDepth},
                       {edgeX + 50, edgeY + 50, kDepth}});
    mesh->SetTriangles({0, 2, 1, 1, 2, 3});
    corner->Add<MeshSource>()->sharedMesh = mesh;
    auto grey = std::make_shared<Material>(*Shader::Find("Unlit/Texture"));
    constexpr float kGrey = 0.8f;
    grey->SetColor({kGrey, kGrey, kGrey, 1});
    corner->Add<MeshRenderer>()->SetSharedMaterial(grey);

    // A plain capture first proves that the corner is visible and on the expected side, so a later
    // mismatch points at the sampling.
    auto plain = CommonUtility::CaptureCamera(camera_, {0, 0, 320, 180}, false, nullptr);
    ASSERT_NEAR(plain->GetPixel(200, 150).r, kGrey, 0.01f) << "the corner is drawn";
    ASSERT_NEAR(plain->GetPixel(100, 50).r, 0, 0.01f);

    // With R = 1 the edge at 160.3 falls in pixel 160, the third of those read from 158. With R =
    // 2 pixels 318 to 323 are read and 321 is half grey. Half grey here means 0.8 × 0.5 = 0.4.
    const struct {
        int upscale;
        int first;                   // the first of the sub-pixels read across each edge
        std::vector<float> profile;  // their brightness, as a share of the corner's
    } cases[] = {{1, 158, {0, 0, 0.5f, 1, 1}}, {2, 318, {0, 0, 0, 0.5f, 1, 1}}};
    for (const auto& c : cases) {
        auto shot = CommonUtility::CaptureCameraAntiAliasing(camera_, {0, 0, 320, 180}, c.upscale, nullptr);
        ASSERT_TRUE(shot);
        // The edges cross at 160.3 and 90.3, so the rows start at 88 for R = 1 and at 178 for R =
        // 2.
        const int R = c.upscale, firstY = c.first - 70 * R;  // the horizontal edge lies 70 pixels lower
        for (size_t k = 0; k < c.profile.size(); ++k) {
            const int at = c.first + static_cast<int>(k), atY = firstY + static_cast<int>(k);
            // Row 150 lies well above the horizontal edge and column 300 well right of the
            // vertical one, so a read crosses one edge only.
            EXPECT_NEAR(shot->GetPixel(at, 150 * R).r, kGrey * c.profile[k], 0.01f)
                << "R " << R << ", across the vertical edge at x " << at;
            EXPECT_NEAR(shot->GetPixel(300 * R, atY).r, kGrey * c.profile[k], 0.01f)
                << "R " << R << ", across the horizontal edge at y " << atY;
        }
    }
}

class CommonUtilityDelayActionTest : public testing_support::EngineFixture {
protected:
    class Host : public Behaviour {};
    void SetUp() override {
        EngineFixture::SetUp();
        // Each frame advances time by 0.05 s, so a delay equals a fixed number of frames.
        Time::SetClock(std::make_unique<SteppedClock>(0.05));
        host_ = SceneObject::Create("view")->Add<Host>();
        Frames(1);
    }
    Host* host_ = nullptr;
    int calls_ = 0;
};

TEST_F(CommonUtilityDelayActionTest, CallsTheActionOnceTheDelayHasPassed) {
    // The counts follow from the clock: 0.1 s is reached in the second frame and 0.5 s in the
    // tenth. A delay of 0 still waits for the next frame and does not run inside StartCoroutine.
    const struct {
        float delay;
        int framesBefore;  // frames (of 0.05 s) in which it has not yet run
    } cases[] = {{0, 0}, {0.1f, 1}, {0.5f, 9}};
    for (const auto& c : cases) {
        calls_ = 0;
        host_->StartCoroutine(CommonUtility::DelayAction([this] { ++calls_; }, c.delay));
        EXPECT_EQ(calls_, 0) << c.delay;
        Frames(c.framesBefore);
        EXPECT_EQ(calls_, 0) << c.delay;
        Frames(1);
        EXPECT_EQ(calls_, 1) << c.delay;
        Frames(5);
        EXPECT_EQ(calls_, 1) << c.delay;
    }
}

TEST_F(CommonUtilityDelayActionTest, EndsWithoutAnActionAndStopsWithItsView) {
    RoutineHandle empty = host_->StartCoroutine(CommonUtility::DelayAction(nullptr, 0));
    Frames(1);
    EXPECT_FALSE(empty.IsRunning());

    host_->StartCoroutine(CommonUtility::DelayAction([this] { ++calls_; }, 0.1f));
    // Deactivating the object stops the coroutine; the ten frames cover 0.5 s, well past the delay
    // of 0.1 s.
    host_->GetSceneObject()->SetActive(false);
    Frames(10);
    EXPECT_EQ(calls_, 0);
}

}  // namespace
