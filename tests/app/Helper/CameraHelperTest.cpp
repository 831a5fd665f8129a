/*
 * Drives the camera rigs with simulated pointer and wheel input and checks the pose, zoom and
 * field of view they reach. The base fixture points CameraHelper::Main at a scene camera that
 * carries a disabled orbit rig; derived fixtures add colliders, an eye-height rig or a look-around
 * camera. CameraHelper holds static state, so a test switches the mode through it, feeds Input and
 * lets frames pass before it measures. Tests that load the shipped scene move Main to that scene's
 * camera and measure its rig from then on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <memory>

#include "Common/BlurEasing.h"
#include "Common/FollowRotationBehaviour.h"
#include "Common/ImitatedHumanEyes.h"
#include "Common/PanoramicBehaviour.h"
#include "Helper/CarHelper.h"
#include "Helper/CameraHelper.h"
#include "Utility/InputHelper.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/UI/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr Vector2 kOverScene{2000, 1000};
constexpr Vector2 kOverUI{200, 200};

// The main camera with the orbit rig round "/Vantor/Target" and a UI panel over the lower-left quarter.
class CameraHelperTest : public testing_support::SceneFixture {
protected:
    // BuildScene comes early because canvas_ and vantor_, on which the rest hangs, are used right
    // after it. The rig gets its target before the first Tick, and stays disabled until a test
    // switches the mode.
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        auto* panel =
            static_cast<RectTransform*>(SceneObject::Create("Panel", canvas_->GetTransform(), true)->GetTransform());
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({0.5f, 0.5f});
        panel->SetSizeDelta({0, 0});
        panel->GetSceneObject()->Add<Image>();
        // Each frame advances by kStep instead of by real time, so glides and tweens reach the
        // same point on slow and fast machines.
        Time::SetClock(std::make_unique<SteppedClock>(kStep));
        target = SceneObject::Create("Target", vantor_->GetTransform())->GetTransform();
        target->SetPosition({0, 0.6f, 0});
        SceneObject* camera = vantor_->GetTransform()->Find("Main Camera")->GetSceneObject();
        SceneObject::Create("BlurTarget", camera->GetTransform())->SetActive(false);
        CameraHelper::Main = camera->Get<Camera>();
        rig = camera->Add<FollowRotationBehaviour>();
        rig->target = target;
        InputHelper::AlreadyHitUI();  // makes the input tracker
        Engine::Tick();
    }
    // Reads the fixture's own rig. After ShippedOrbit this is no longer the camera that
    // CameraHelper moves, so those tests measure through their own orbit pointer.
    Vector3 Position() const { return rig->GetTransform()->Position(); }
    float Distance() const { return (Position() - target->Position()).Magnitude(); }
    // Holds the left button and moves in equal steps, one a frame: by {400, 0} over 10 frames
    // gives 40 pixels a frame. Two frames pass after the press before the pointer moves, and the
    // last step lands on the end point, since i / frames is then 1. The closing frame lets the
    // release be seen before another press.
    void Drag(Vector2 from, Vector2 by, int frames) {
        Input::MovePointer(from);
        Input::PressMouse(0);
        Frames(2);
        for (int i = 1; i <= frames; ++i) {
            Input::MovePointer(from + by * (float(i) / float(frames)));
            Frames(1);
        }
        Input::ReleaseMouse(0);
        Frames(1);
    }
    // One wheel notch a frame over the scene (above 0: closer).
    void Scroll(int notches) {
        // The sign gives the direction and the size the number of frames: Scroll(-3) sends -1 in
        // three frames, Scroll(0) sends nothing.
        Input::MovePointer(kOverScene);
        for (int i = 0; i < std::abs(notches); ++i) {
            Input::ScrollWheel({0, notches > 0 ? 1.0f : -1.0f});
            Frames(1);
        }
    }

    Transform* target = nullptr;
    FollowRotationBehaviour* rig = nullptr;
};

TEST_F(CameraHelperTest, ModesSwitchTheOrbitRigAndResetGivesTheDefaultView) {
    EXPECT_FALSE(rig->Enabled()) << "no rig drives the camera at start-up";
    EXPECT_EQ(CameraHelper::Behaviour(), nullptr);
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
    EXPECT_TRUE(rig->Enabled());
    EXPECT_EQ(CameraHelper::Behaviour(), rig);

    CameraHelper::Reset();
    EXPECT_FLOAT_EQ(rig->distance, 6.5f);
    EXPECT_EQ(rig->minDistance, 4);
    EXPECT_EQ(rig->maxDistance, 20);
    EXPECT_EQ(rig->Angle().x, 205);
    EXPECT_EQ(rig->Angle().y, 5) << "the pitch clamped to its lower limit";
    EXPECT_NEAR(Distance(), 6.5f, 1e-3f);

    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::None);
    EXPECT_FALSE(rig->Enabled());
    EXPECT_EQ(CameraHelper::Behaviour(), nullptr);
    CameraHelper::Angle({10, 20});  // no rig: nothing
    EXPECT_EQ(rig->Angle().x, 205);

    // On again while the mode is None: the orbit rig, at the default view whatever the pose was.
    rig->EulerAnglesNonDamping({90, 60});
    // Switching off first makes the switch-on a real change. The mode None names no rig, so the
    // orbit rig is the fallback, and the pose (90, 60) set just before is discarded.
    CameraHelper::SetEnableBehaviour(false);
    CameraHelper::SetEnableBehaviour(true);
    EXPECT_TRUE(rig->Enabled());
    EXPECT_EQ(CameraHelper::Mode(), CameraHelper::BehaviourMode::None);
    EXPECT_EQ(rig->Angle(), (Vector2{205, 5}));
}

TEST_F(CameraHelperTest, DragsTurnTheCameraWithinThePitchLimitsButNotFromAPressOnTheUI) {
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
    CameraHelper::Reset();
    // The rig glides to its pose. These frames let it come to rest, so that movement measured
    // against before comes from the drag.
    Frames(30);
    const Vector3 before = Position();
    Drag(kOverUI, {600, 300}, 10);
    EXPECT_EQ(rig->Angle(), (Vector2{205, 5})) << "a press that began on the panel turns nothing";
    EXPECT_NEAR((Position() - before).Magnitude(), 0, 1e-3f);

    Drag(kOverScene, {400, 0}, 10);
    EXPECT_GT(rig->Angle().x, 205) << "a drag to the right turns the yaw";
    // 3000 pixels are more than the 85 degrees between pitch 5 and 90 take, so the angle must end
    // exactly on the limit. The pointer leaves the view on the way, from y 1000 to -2000, and the
    // drag goes on.
    Drag(kOverScene, {0, -3000}, 10);
    EXPECT_EQ(rig->Angle().y, 90) << "dragging down stops at the upper pitch limit";
    Drag(kOverScene, {0, 3000}, 10);
    EXPECT_EQ(rig->Angle().y, 5);
    Frames(60);
    EXPECT_GE(Position().y, 0.05f);
}

TEST_F(CameraHelperTest, TheWheelZoomsBetweenTheLimitsAndTheCameraGlidesThere) {
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
    CameraHelper::Reset();
    // 30 notches are more than the range needs, so the result rests on the limit and not on the
    // size of a notch. desiredDistance is the goal; the real distance follows over the next
    // frames, hence its wider tolerance.
    Scroll(30);
    Frames(90);
    EXPECT_NEAR(rig->desiredDistance, 4, 1e-4f);
    EXPECT_NEAR(Distance(), 4, 0.05f);
    for (int i = 0; i < 60; ++i) {
        Input::ScrollWheel({0, -1});
        Frames(1);
    }
    Frames(120);
    EXPECT_NEAR(rig->desiredDistance, 20, 1e-4f);
    EXPECT_NEAR(Distance(), 20, 0.1f);
}

// "/Vantor" as the app's main scene builds it; the main camera is its camera, the orbit rig made with its target.
FollowRotationBehaviour* ShippedOrbit() {
    // A missing file or bad JSON makes parse throw, and a scene without objects makes at throw. A
    // template that does not parse gives a null return instead, which the callers have to check.
    std::ifstream in(std::string(QUILLANE_RESOURCES_DIR) + "/Scenes/Main.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const auto vantor = Template::Parse(scene.at("objects").at(0).dump(), "Vantor");
    if (!vantor) return nullptr;
    SceneObject* shipped = Instantiate(**vantor);
    // Main is moved before Orbit is called, so that Orbit works on the shipped camera and not on
    // the fixture's.
    CameraHelper::Main = shipped->GetTransform()->Find("Main Camera")->GetSceneObject()->Get<Camera>();
    return CameraHelper::Orbit();
}

// The showroom's rig as the app's main scene sets it up: a wheel notch zooms about a tenth of the
// distance range of 4 to 20.
TEST_F(CameraHelperTest, AWheelNotchMovesTheShowroomCameraATenthOfItsZoomRange) {
    FollowRotationBehaviour* orbit = ShippedOrbit();
    ASSERT_TRUE(orbit);
    Transform* centre = orbit->target.Get();
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
    Input::MovePointer(kOverScene);
    // One notch is 1.6, a tenth of 20 - 4. From the default 6.5, one notch in gives 4.9, one out
    // 8.1 and three out 11.3. Two in would give 3.3 and stop at 4; ten out would give 22.5 and
    // stop at 20.
    const struct {
        int notches;  // above 0 away from the user: closer
        float distance;
    } cases[] = {{1, 4.9f}, {-1, 8.1f}, {-3, 11.3f}, {2, 4}, {-10, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notches);
        CameraHelper::Reset();
        Frames(2);
        for (int i = 0; i < std::abs(c.notches); ++i) {
            Input::ScrollWheel({0, c.notches > 0 ? 1.0f : -1.0f});
            Frames(1);
        }
        EXPECT_NEAR(orbit->desiredDistance, c.distance, 1e-3f);
        Frames(120);
        EXPECT_NEAR((orbit->GetTransform()->Position() - centre->Position()).Magnitude(), c.distance, 0.05f)
            << "the camera glided there";
    }
}

// BlurTarget has no BlurEasing here, so this covers the active flag and the return value: true
// when a hidden backdrop is shown, false when nothing changes.
TEST_F(CameraHelperTest, TheBlurredBackdropIsShownOnceAndHidden) {
    EXPECT_TRUE(CameraHelper::ShowBlurEasing());
    EXPECT_FALSE(CameraHelper::ShowBlurEasing()) << "already shown";
    CameraHelper::HideBlurEasing();
    EXPECT_FALSE(CameraHelper::Main->GetTransform()->Find("BlurTarget")->GetSceneObject()->ActiveSelf());
    CameraHelper::HideBlurEasing();
    EXPECT_TRUE(CameraHelper::ShowBlurEasing());
}

// The backdrop blurs the main camera's picture while shown, and drifts within what keeps it filling
// the view: one no larger than the view stays straight ahead at distance 1.
TEST_F(CameraHelperTest, TheBackdropBlursThePictureAndDriftsWithinTheView) {
    SceneObject* backdrop = CameraHelper::Main->GetTransform()->Find("BlurTarget")->GetSceneObject();
    auto* easing = backdrop->Add<BlurEasing>();
    // The small backdrop must keep x and y at exactly 0. For the one scaled 4 by 3 the sideways
    // drift is left open, and the test asks just for forward movement.
    const struct {
        Vector3 scale;
        bool staysAhead;
    } cases[] = {{{0.5f, 0.5f, 1}, true}, {{4, 3, 1}, false}};
    for (const auto& c : cases) {
        backdrop->GetTransform()->SetLocalScale(c.scale);
        backdrop->GetTransform()->SetLocalPosition({0, 0, 0});
        EXPECT_TRUE(CameraHelper::ShowBlurEasing());
        EXPECT_EQ(CameraHelper::Main->effects.blurRadius, easing->blurRadius);
        Frames(30);
        const Vector3 moved = backdrop->GetTransform()->LocalPosition();
        EXPECT_GT(moved.z, 0) << "on its way to distance 1";
        if (c.staysAhead) {
            EXPECT_EQ((Vector2{moved.x, moved.y}), (Vector2{0, 0}));
        }
        CameraHelper::HideBlurEasing();
        EXPECT_EQ(CameraHelper::Main->effects.blurRadius, 0);
        // The tween has to stop along with the hiding. If it ran on, the five frames below would
        // carry the backdrop further towards distance 1.
        EXPECT_FALSE(easing->tweener.IsActive());
        Frames(5);
        EXPECT_EQ(backdrop->GetTransform()->LocalPosition(), moved) << "hidden, it stays where it stopped";
    }
}

// A drag that starts where the desired distance equals the minimum and before the collision step
// has allowed any distance turns the camera by a finite angle.
TEST_F(CameraHelperTest, ADragBeforeAnyAllowedDistanceTurnsByAFiniteAngle) {
    // Desired and minimum distance are equal, so their difference is 0, and the allowed distance
    // is 0 too; dividing by either would give infinity or NaN, which isfinite rejects. Reset is
    // not called, since it would put the distance back to 6.5.
    rig->distance = rig->desiredDistance = rig->minDistance = 4;
    rig->allowDistance = 0;
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
    Input::MovePointer(kOverScene);
    Input::PressMouse(0);
    Frames(1);
    Input::MovePointer(kOverScene + Vector2{300, 0});
    Frames(1);
    Input::ReleaseMouse(0);
    Frames(1);
    EXPECT_TRUE(std::isfinite(rig->Angle().x));
    EXPECT_TRUE(std::isfinite(Position().x));
}

// The body's shell between the camera and its target: zooming in stops outside the body.
TEST_F(CameraHelperTest, TheCameraStopsOutsideTheBodyAndAboveTheGround) {
    SceneObject* body = SceneObject::Create("Shell");
    body->SetLayer(Layers::ByName("Shell"));
    body->GetTransform()->SetPosition({0, 0.6f, 0});
    // Radius 2 plus a gap of 0.5 puts the stop at 2.5. That is closer than the default near limit
    // of 4, so the rig has to lower minDistance for the camera to get there.
    body->Add<SphereCollider>()->radius = 2;
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
    CameraHelper::Reset();
    Scroll(30);
    Frames(120);
    EXPECT_NEAR(Distance(), 2.5f, 0.05f) << "the shell's surface plus the gap kept";
    EXPECT_NEAR(rig->minDistance, 2.5f, 0.05f) << "the limit shrank to the allowed distance";
    Drag(kOverScene, {0, 3000}, 10);
    Frames(60);
    EXPECT_GE(Position().y, 0.05f);
}

// The shipped orbit rig in the default view (distance 6.5 within 4..20, looking along +z at the
// target 0.6 above the ground), with one collider round the target on a layer.
class OrbitCollisionTest : public CameraHelperTest {
protected:
    // googletest skips the test body after a fatal failure in SetUp, so a null orbit is not used
    // there. The mode is switched after ShippedOrbit, because that call points CameraHelper at
    // this camera.
    void SetUp() override {
        CameraHelperTest::SetUp();
        orbit = ShippedOrbit();
        ASSERT_TRUE(orbit);
        centre = orbit->target.Get();
        CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
        CameraHelper::Reset();
        Frames(2);
    }
    float OrbitDistance() const { return (orbit->GetTransform()->Position() - centre->Position()).Magnitude(); }
    // Wheel notches a frame (above 0: closer), then time for the camera to settle.
    void Zoom(int notches) {
        Input::MovePointer(kOverScene);
        for (int i = 0; i < std::abs(notches); ++i) {
            Input::ScrollWheel({0, notches > 0 ? 1.0f : -1.0f});
            Frames(1);
        }
        Frames(150);
    }

    FollowRotationBehaviour* orbit = nullptr;
    Transform* centre = nullptr;
};

TEST_F(OrbitCollisionTest, TheFirstLineCastThatHitsDecidesHowFarTheCameraMayBe) {
    enum class Shape { None, Wall, Sphere };
    // Counted from 6.5: 40 notches out aim at 20, but a wall 9 behind the target stops the camera
    // at 9. A wall at 3 holds it at 3 although the limit stays 4. A sphere of radius 2 stops it at
    // 2 + 0.5 and lowers the limit to 2.5. A sphere of radius 10 encloses the camera, which moves
    // out to 10 + 0.5.
    const struct {
        const char* name;
        Shape shape;
        const char* layer;
        float size;  // the wall's distance behind the target, or the sphere's radius round it
        int notches;
        float distance, minDistance;
    } cases[] = {
        {"nothing in the way: out to the far limit", Shape::None, "", 0, -40, 20, 4},
        {"nothing in the way: in to the near limit", Shape::None, "", 0, 30, 4, 4},
        {"scenery behind the camera stops zooming out", Shape::Wall, "Environment", 9, -40, 9, 4},
        {"scenery nearer than the near limit keeps the camera in front of it", Shape::Wall, "Environment", 3, 0, 3, 4},
        {"a wall on another layer is no obstacle", Shape::Wall, "Default", 9, -40, 20, 4},
        {"the body stops zooming in outside its surface", Shape::Sphere, "Shell", 2, 30, 2.5f, 2.5f},
        {"a body round the camera pushes it out", Shape::Sphere, "Shell", 10, 0, 10.5f, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* obstacle = nullptr;
        if (c.shape != Shape::None) {
            obstacle = SceneObject::Create("Obstacle");
            obstacle->SetLayer(Layers::ByName(c.layer));
            if (c.shape == Shape::Wall) {
                // Across the view, c.size behind the target on the camera's side.
                obstacle->GetTransform()->SetPosition(centre->Position() - orbit->GetTransform()->Forward() * c.size);
                // Turned like the camera, the wall lies square across the line of sight. Its front
                // face is half of 0.01 nearer than c.size, well within the tolerance of 0.06.
                obstacle->GetTransform()->SetRotation(orbit->GetTransform()->Rotation());
                obstacle->Add<BoxCollider>()->size = {40, 40, 0.01f};
            } else {
                obstacle->GetTransform()->SetPosition(centre->Position());
                obstacle->Add<SphereCollider>()->radius = c.size;
            }
        }
        Zoom(c.notches);
        EXPECT_NEAR(OrbitDistance(), c.distance, 0.06f);
        EXPECT_NEAR(orbit->minDistance, c.minDistance, 0.06f);
        EXPECT_GE(orbit->GetTransform()->Position().y, 0.05f);
        // The obstacle goes at once, so that it cannot act on the frames that settle the next
        // case. Reset then brings minDistance back to 4 after the case that lowered it.
        if (obstacle) Object::DestroyNow(obstacle);
        CameraHelper::Reset();
        Frames(2);
    }
}

// A right-button drag pans the target, never further from its start than half the first view's
// height; a double click puts it back.
TEST_F(OrbitCollisionTest, APanStaysWithinItsRadiusAndADoubleClickPutsTheTargetBack) {
    const Vector3 start = orbit->centerPt;
    EXPECT_NEAR((start - Vector3{0, 0.6f, 0}).Magnitude(), 0, 1e-4f) << "the start is the target's own place";
    ASSERT_GT(orbit->radius, 0.5f);
    orbit->SetTranslatable(true);
    // 40 pixels go 4 a frame and stay inside the radius, while 4000 overshoot it and must end on
    // it. The diagonal case shows that the limit is a distance and not a bound for each axis,
    // which would let it reach 1.4 times the radius.
    const struct {
        Vector2 by;  // pixels
        bool toTheLimit;
    } cases[] = {{{40, 0}, false}, {{0, -30}, false}, {{4000, 0}, true}, {{-3000, 3000}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x << ", " << c.by.y);
        Input::MovePointer(kOverScene);
        Input::PressMouse(1);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            Input::MovePointer(kOverScene + c.by * (float(i) / 10));
            Frames(1);
        }
        Input::ReleaseMouse(1);
        Frames(1);
        const float moved = (centre->Position() - start).Magnitude();
        EXPECT_GT(moved, 0.01f) << "the target moved";
        if (c.toTheLimit)
            EXPECT_NEAR(moved, orbit->radius, 1e-3f);
        else
            EXPECT_LT(moved, orbit->radius);
        // Two press and release pairs with one frame for each step. Putting the target back also
        // means that each pan starts from the same place as the last.
        for (int click = 0; click < 2; ++click) {
            Input::PressMouse(0);
            Frames(1);
            Input::ReleaseMouse(0);
            Frames(1);
        }
        Frames(3);
        EXPECT_NEAR((centre->Position() - start).Magnitude(), 0, 1e-4f) << "the double click put it back";
    }
}

// The eye-height rig beside the orbit rig, round a car whose first wheel stands at (0.8, 0.3, 1.4):
// 1.6 wide, 2.2 long between the path's rounded ends.
class EyeRigTest : public CameraHelperTest {
protected:
    // The expected numbers below depend on these sizes: carWidth 1.6 is the box's x size, while
    // carLength is 2.2 although the box is 4 long.
    void SetUp() override {
        CameraHelperTest::SetUp();
        SceneObject::Create("Center", vantor_->GetTransform());
        eyes = rig->GetSceneObject()->Add<ImitatedHumanEyes>();
        SceneObject* car = SceneObject::Create("CarA", vantor_->GetTransform());
        SceneObject* body = SceneObject::Create("body", car->GetTransform());
        SceneObject* shell = SceneObject::Create("shell", body->GetTransform());
        shell->SetLayer(Layers::ByName("Shell"));
        shell->GetTransform()->SetPosition({0, 0.6f, 0});
        shell->Add<BoxCollider>()->size = {1.6f, 1.2f, 4};
        SceneObject* wheels = SceneObject::Create("wheels", car->GetTransform());
        SceneObject::Create("w1", wheels->GetTransform())->GetTransform()->SetPosition({0.8f, 0.3f, 1.4f});
        CarHelper::CarBody = body;
    }
    Vector3 Eye() const { return eyes->GetTransform()->Position(); }
    // How straight the camera looks at the car's middle line (1: straight at it).
    float Facing() const {
        // Aims at the nearest point of the middle line, with z held within half the length of 2.2:
        // an eye at z -5.4 is measured against -1.1. The dot product of two unit vectors is the
        // cosine of the angle between them, so 0.99 allows about 8 degrees and 0.95 about 18.
        const Vector3 toCar = Vector3{0, 0.6f, std::clamp(Eye().z, -1.1f, 1.1f)} - Eye();
        return Vector3::Dot(eyes->GetTransform()->Forward(), toCar.Normalized());
    }
    ImitatedHumanEyes* eyes = nullptr;
};

TEST_F(EyeRigTest, TheEyeWalksThePathAtItsHeightFacingTheCar) {
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::HumanEyes);
    EXPECT_EQ(CameraHelper::Behaviour(), eyes);
    EXPECT_FALSE(rig->Enabled());
    Frames(45);
    EXPECT_FLOAT_EQ(eyes->carWidth, 1.6f);
    EXPECT_FLOAT_EQ(eyes->carLength, 2.2f);
    EXPECT_FLOAT_EQ(eyes->shell_WaySmall_CurrentRadius, 4);
    EXPECT_NEAR(CameraHelper::Main->fieldOfView, 46, 1e-3f) << "tweened there in 1 s";
    EXPECT_NEAR(Eye().y, 1.2f, 1e-3f);
    // Half the car length plus the radius gives the path's end: -(1.1 + 4) = -5.1.
    EXPECT_NEAR(Eye().z, -5.4f, 0.05f) << "behind the car, 0.3 short of the path's end at -5.1";
    EXPECT_GT(Facing(), 0.99f);

    const float yaw = eyes->Angle().x;
    // current_Y is the height the drag asks for, held between 0.3 and 1.6, and is set at once. The
    // eye follows over later frames, so it is measured after 60 of them.
    Drag(kOverScene, {0, -3000}, 10);
    EXPECT_EQ(eyes->Angle().x, yaw) << "a vertical drag only raises the eye";
    EXPECT_FLOAT_EQ(eyes->current_Y, 1.6f);
    Frames(60);
    EXPECT_NEAR(Eye().y, 1.6f, 0.1f);
    Drag(kOverScene, {0, 3000}, 10);
    EXPECT_FLOAT_EQ(eyes->current_Y, 0.3f);

    const Vector3 before = Eye();
    Drag(kOverScene, {1200, 0}, 10);
    Frames(60);
    EXPECT_NE(eyes->Angle().x, yaw) << "a horizontal drag walks round";
    EXPECT_GT((Eye() - before).Magnitude(), 1);
    EXPECT_GT(Facing(), 0.95f);

    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
    EXPECT_EQ(CameraHelper::Main->fieldOfView, 30);
    RaycastHit hit;
    // The ray runs along x from -20 to 80 at height 0.5, straight through the car's place, so a
    // path surface left active there would be hit.
    EXPECT_FALSE(Physics::Raycast(Ray({-20, 0.5f, 0}, {1, 0, 0}), hit, 100, Layers::Mask({"Way", "Water"})))
        << "the paths are off while the rig is";
}

TEST_F(EyeRigTest, TheZoomGestureKeepsThePathBetweenHalfTheCarWidthAndEight) {
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::HumanEyes);
    Frames(5);
    Input::MovePointer(kOverScene);
    // Each total is spread over 20 frames, 20 notches a frame. Both overshoot, so the radius stops
    // at its bounds: 8 going out and 1.6 / 2 = 0.8 coming in. The second case starts from 8.
    const struct {
        float notches;
        float radius;
    } cases[] = {{-400, 8}, {400, 0.8f}};
    for (const auto& c : cases) {
        for (int i = 0; i < 20; ++i) {
            Input::ScrollWheel({0, c.notches / 20});
            Frames(1);
        }
        Frames(30);
        EXPECT_FLOAT_EQ(eyes->shell_WaySmall_CurrentRadius, c.radius);
        EXPECT_FALSE(eyes->isSettingDistance) << "the radius tween ended";
    }
}

TEST_F(EyeRigTest, ResetTurnsOnlyTheEyeYawAndDisablingLeavesFieldOfView30) {
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::HumanEyes);
    Frames(10);
    CameraHelper::Reset();
    EXPECT_EQ(eyes->Angle(), (Vector2{-150, 0}));
    EXPECT_EQ(CameraHelper::Behaviour(), eyes);
    // Disabling keeps the mode, so enabling brings the eye rig back. With the mode None, enabling
    // falls back to the orbit rig instead.
    CameraHelper::SetEnableBehaviour(false);
    EXPECT_FALSE(eyes->Enabled());
    EXPECT_EQ(CameraHelper::Main->fieldOfView, 30);
    CameraHelper::SetEnableBehaviour(true);
    EXPECT_TRUE(eyes->Enabled()) << "the mode's rig comes back";
    EXPECT_FALSE(rig->Enabled());
}

// The look-around camera on the main camera, the rigs off, in a seat at (0.3, 1, 0.2).
class PanoramicTest : public CameraHelperTest {
protected:
    // The rigs go off first, because an enabled one on the same object would move the camera too.
    // A field of view of 60 lies midway between the limits.
    void SetUp() override {
        CameraHelperTest::SetUp();
        CameraHelper::SetEnableBehaviour(false);
        CameraHelper::Main->fieldOfView = 60;
        rig->GetTransform()->SetPosition({0.3f, 1, 0.2f});
        panoramic = rig->GetSceneObject()->Add<PanoramicBehaviour>();
        panoramic->EulerAngles({0, 0});
        Frames(1);
    }
    PanoramicBehaviour* panoramic = nullptr;
};

TEST_F(PanoramicTest, DragsTurnInPlaceWithinThePitchLimitsAndTheZoomStaysBetween30And90) {
    Drag(kOverScene, {0, 4000}, 10);
    EXPECT_EQ(panoramic->rotationY, 90) << "looking down stops at 90";
    Drag(kOverScene, {0, -8000}, 10);
    EXPECT_EQ(panoramic->rotationY, -90);
    Drag(kOverScene, {600, 0}, 10);
    EXPECT_LT(panoramic->rotationX, 0) << "dragging right turns the view left";
    EXPECT_EQ(Position(), (Vector3{0.3f, 1, 0.2f})) << "turning in place";
    // The first case goes from 60 to 30, the second over the whole range to 90, with twice the
    // notches. targetFov is the goal, and the camera's field of view closes in on it during the 60
    // frames.
    const struct {
        int notches;
        float fov;
    } cases[] = {{400, 30}, {-800, 90}};
    for (const auto& c : cases) {
        Scroll(c.notches);
        Frames(60);
        EXPECT_EQ(panoramic->targetFov, c.fov);
        EXPECT_NEAR(CameraHelper::Main->fieldOfView, c.fov, 0.01f);
    }
}

TEST_F(PanoramicTest, APanSlidesTheCameraAtItsHeightInsideTheLimit) {
    // A default Bounds sets no limit, so the camera has to travel more than 0.5. The second box is
    // centred on the start, and the same pan has to end inside it.
    const struct {
        Bounds limit;
        bool limited;
    } cases[] = {{{}, false}, {{{0.3f, 1, 0.2f}, {0.4f, 1, 0.4f}}, true}};
    for (const auto& c : cases) {
        rig->GetTransform()->SetPosition({0.3f, 1, 0.2f});
        panoramic->limitBounds = c.limit;
        Input::MovePointer(kOverScene);
        Input::PressMouse(1);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            Input::MovePointer(kOverScene + Vector2{-200.0f * float(i), -150.0f * float(i)});
            Frames(1);
        }
        Input::ReleaseMouse(1);
        Frames(1);
        EXPECT_FLOAT_EQ(Position().y, 1) << "the height is kept";
        if (c.limited)
            EXPECT_TRUE(c.limit.Contains(Position()));
        else
            EXPECT_GT((Position() - Vector3{0.3f, 1, 0.2f}).Magnitude(), 0.5f);
    }
}

}  // namespace
