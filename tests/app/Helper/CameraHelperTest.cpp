#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <memory>

#include "Common/FollowRotationBehaviour.h"
#include "Helper/CameraHelper.h"
#include "Utility/InputHelper.h"
#include "engine/Engine.h"
#include "engine/Input.h"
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
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        auto* panel =
            static_cast<RectTransform*>(SceneObject::Create("Panel", canvas_->GetTransform(), true)->GetTransform());
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({0.5f, 0.5f});
        panel->SetSizeDelta({0, 0});
        panel->GetSceneObject()->Add<Image>();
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
    Vector3 Position() const { return rig->GetTransform()->Position(); }
    float Distance() const { return (Position() - target->Position()).Magnitude(); }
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
    CameraHelper::SetEnableBehaviour(false);
    CameraHelper::SetEnableBehaviour(true);
    EXPECT_TRUE(rig->Enabled());
    EXPECT_EQ(CameraHelper::Mode(), CameraHelper::BehaviourMode::None);
    EXPECT_EQ(rig->Angle(), (Vector2{205, 5}));
}

TEST_F(CameraHelperTest, DragsTurnTheCameraWithinThePitchLimitsButNotFromAPressOnTheUI) {
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
    CameraHelper::Reset();
    Frames(30);
    const Vector3 before = Position();
    Drag(kOverUI, {600, 300}, 10);
    EXPECT_EQ(rig->Angle(), (Vector2{205, 5})) << "a press that began on the panel turns nothing";
    EXPECT_NEAR((Position() - before).Magnitude(), 0, 1e-3f);

    Drag(kOverScene, {400, 0}, 10);
    EXPECT_GT(rig->Angle().x, 205) << "a drag to the right turns the yaw";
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
    Input::MovePointer(kOverScene);
    for (int i = 0; i < 30; ++i) {
        Input::ScrollWheel({0, 1});
        Frames(1);
    }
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

// The showroom's rig as the app's main scene sets it up: a wheel notch zooms about a tenth of the
// distance range of 4 to 20.
TEST_F(CameraHelperTest, AWheelNotchMovesTheShowroomCameraATenthOfItsZoomRange) {
    std::ifstream in(std::string(QUILLANE_RESOURCES_DIR) + "/Scenes/Main.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const auto vantor = Template::Parse(scene.at("objects").at(0).dump(), "Vantor");
    ASSERT_TRUE(vantor);
    SceneObject* shipped = Instantiate(**vantor);
    CameraHelper::Main = shipped->GetTransform()->Find("Main Camera")->GetSceneObject()->Get<Camera>();
    FollowRotationBehaviour* orbit = CameraHelper::Orbit();
    ASSERT_TRUE(orbit);
    Transform* centre = orbit->target.Get();
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
    Input::MovePointer(kOverScene);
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

TEST_F(CameraHelperTest, TheBlurredBackdropIsShownOnceAndHidden) {
    EXPECT_TRUE(CameraHelper::ShowBlurEasing());
    EXPECT_FALSE(CameraHelper::ShowBlurEasing()) << "already shown";
    CameraHelper::HideBlurEasing();
    EXPECT_FALSE(CameraHelper::Main->GetTransform()->Find("BlurTarget")->GetSceneObject()->ActiveSelf());
    CameraHelper::HideBlurEasing();
    EXPECT_TRUE(CameraHelper::ShowBlurEasing());
}

}  // namespace
