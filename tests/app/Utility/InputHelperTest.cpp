#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Utility/InputHelper.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics/Collider.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UI/Image.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// What a view reads from InputHelper in the late per-frame pass, after the tracker's update.
struct Reading {
    bool held = false, down = false, up = false;
    float dragOffset = 0;
    bool alreadyHitUI = false, pointerOverUI = false, doubleClick = false;
    float zoom = 0;
    Vector3 pan;
    Vector2 delta;
};

class Reader : public Behaviour {
public:
    Reading last;

protected:
    void LateUpdate() override {
        last = {InputHelper::GetMouseButton(),  InputHelper::MouseButtonDown(),    InputHelper::MouseButtonUp(),
                InputHelper::DragOffset(),      InputHelper::AlreadyHitUI(),       InputHelper::IsPointerOverUI(),
                InputHelper::DoubleClick(),     InputHelper::GetAxisScrollWheel(), InputHelper::GetPanOffset(),
                InputHelper::GetDeltaPosition()};
    }
};

// Casts through InputHelper in the late per-frame pass, as a view would.
class Picker : public Behaviour {
public:
    const Camera* camera = nullptr;
    float distance = 100;
    std::optional<RaycastHit> last;

protected:
    void LateUpdate() override {
        RaycastHit hit;
        last.reset();
        if (InputHelper::Raycast(*camera, hit, distance)) last = hit;
    }
};

constexpr Vector2 kOverScene{2000, 1000};
constexpr Vector2 kOverUI{200, 200};

class InputHelperTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Scene();
    }

    void Scene() {
        BuildScene();
        // A panel over the lower-left quarter of the screen.
        auto* panel =
            static_cast<RectTransform*>(SceneObject::Create("Panel", canvas_->GetTransform(), true)->GetTransform());
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({0.5f, 0.5f});
        panel->SetSizeDelta({0, 0});
        panel->GetSceneObject()->Add<Image>();
    }

    // Makes the tracker (touch mode when asked) and the reader, and runs a first frame.
    void Start(bool touch = false, double step = kStep) {
        Time::SetClock(std::make_unique<SteppedClock>(step));
        Input::SetHasTouch(touch);
        ASSERT_EQ(InputHelper::TouchOp(), touch);
        reader_ = SceneObject::Create("Reader")->Add<Reader>();
        Engine::Tick();
    }

    Reading Frame() {
        Engine::Tick();
        return reader_->last;
    }
    Reading Press(Vector2 at, int button = 0) {
        Input::MovePointer(at);
        Input::PressMouse(button);
        return Frame();
    }
    Reading MoveTo(Vector2 at) {
        Input::MovePointer(at);
        return Frame();
    }
    Reading Release(int button = 0) {
        Input::ReleaseMouse(button);
        return Frame();
    }

    Reader* reader_ = nullptr;
};

// --- mouse mode

TEST_F(InputHelperTest, RaycastPicksThroughTheCameraOnReleaseOnly) {
    Start();
    const auto* camera = vantor_->GetTransform()->Find("Main Camera")->GetSceneObject()->Get<Camera>();
    auto box = [](const char* name, Vector3 at) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform()->SetPosition(at);
        return object->Add<BoxCollider>();
    };
    Collider* left = box("left", {-2, 1, 10});
    Collider* right = box("right", {2, 1, 10});
    auto* picker = SceneObject::Create("Picker")->Add<Picker>();
    picker->camera = camera;
    auto screen = [camera](Vector3 world) { return Vector2(camera->WorldToScreenPoint(world)); };

    struct Case {
        const char* name;
        Vector2 at;
        float distance;
        Collider* hit;
    };
    const Case cases[] = {
        {"left box", screen({-2, 1, 10}), 100, left},
        {"right box", screen({2, 1, 10}), 100, right},
        {"between them", screen({0, 1, 10}), 100, nullptr},
        {"too short", screen({2, 1, 10}), 9, nullptr},
    };
    for (const Case& c : cases) {
        picker->distance = c.distance;
        Press(c.at);
        EXPECT_FALSE(picker->last) << c.name << ": press frame";
        Release();
        ASSERT_EQ(picker->last.has_value(), c.hit != nullptr) << c.name;
        if (picker->last) {
            EXPECT_EQ(picker->last->collider, c.hit) << c.name;
            EXPECT_NEAR(picker->last->point.z, 9.5f, 1e-3f) << c.name;
        }
        Frame();
        EXPECT_FALSE(picker->last) << c.name << ": frame after the release";
        for (int i = 0; i < 10; ++i) Frame();  // no double clicks between cases
    }
}

TEST_F(InputHelperTest, DragFromTheUIReportsItsPathAndNoDoubleClick) {
    Start();
    Press(kOverScene);
    Release();
    Frame();
    Frame();  // the scene release lies 0.1 s before the UI release below

    Reading press = Press(kOverUI);
    Reading moved = MoveTo(kOverUI + Vector2{40, 0});
    Reading release = Release();
    Reading after = Frame();
    Reading later = Frame();

    EXPECT_TRUE(press.alreadyHitUI);
    EXPECT_TRUE(moved.alreadyHitUI);
    EXPECT_FALSE(release.alreadyHitUI);
    EXPECT_FLOAT_EQ(release.dragOffset, 40);
    EXPECT_FLOAT_EQ(after.dragOffset, 0);
    EXPECT_TRUE(release.up);
    EXPECT_FALSE(after.doubleClick || later.doubleClick);
}

TEST_F(InputHelperTest, DragOffsetIsThePathLengthNotTheDistance) {
    struct Case {
        std::vector<Vector2> path;
        float dragOffset;
    };
    const Case cases[] = {
        {{{30, 0}, {0, 0}}, 60},
        {{{30, 40}}, 50},
        {{{0, 0}}, 0},
        {{{10, 0}, {10, 10}, {0, 10}, {0, 0}}, 40},
    };
    Start();
    for (const Case& c : cases) {
        Press(kOverScene);
        Reading last{};
        for (Vector2 step : c.path) last = MoveTo(kOverScene + step);
        Reading release = Release();
        EXPECT_FLOAT_EQ(last.dragOffset, c.dragOffset);
        EXPECT_FLOAT_EQ(release.dragOffset, c.dragOffset);
        EXPECT_FLOAT_EQ(Frame().dragOffset, 0);
        for (int i = 0; i < 10; ++i) Frame();  // no double clicks between cases
    }
}

TEST_F(InputHelperTest, DoubleClickNeedsTwoReleasesLessThanAQuarterSecondApart) {
    struct Case {
        const char* name;
        double step;
        std::vector<int> releaseFrames;      // frames after the first frame, each with its press just before
        std::vector<int> doubleClickFrames;  // frames in which readers see DoubleClick
        std::vector<int> overUI = {};        // release frames whose press and release lie over the UI
    };
    const Case cases[] = {
        {"0.2 s apart", 0.05, {2, 6}, {7}},
        {"0.25 s apart", 0.0625, {2, 6}, {}},
        {"0.1875 s apart", 0.0625, {2, 5}, {6}},
        {"three quick releases", 0.05, {2, 4, 6}, {5}},
        {"four quick releases", 0.05, {2, 4, 6, 8}, {5, 9}},
        // Float seconds give 0.45 - 0.2 = 0.2499999; the clock's ticks are exactly 250000 µs apart.
        {"0.25 s apart on ticks that float time rounds below", 0.05, {4, 9}, {}},
        {"a UI release, then a scene release", 0.05, {2, 4}, {}, {2}},
        {"scene, UI, scene", 0.05, {2, 4, 6}, {}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Scene();
        Start(false, c.step);
        std::vector<int> seen;
        for (int frame = 1; frame <= 12; ++frame) {
            bool release = std::find(c.releaseFrames.begin(), c.releaseFrames.end(), frame) != c.releaseFrames.end();
            bool press = std::find(c.releaseFrames.begin(), c.releaseFrames.end(), frame + 1) != c.releaseFrames.end();
            int pressFrame = release ? frame : frame + 1;
            bool overUI = std::find(c.overUI.begin(), c.overUI.end(), pressFrame) != c.overUI.end();
            Input::MovePointer(overUI ? kOverUI : kOverScene);
            if (press) Input::PressMouse(0);
            if (release) Input::ReleaseMouse(0);
            if (Frame().doubleClick) seen.push_back(frame);
        }
        EXPECT_EQ(seen, c.doubleClickFrames);
    }
}

TEST_F(InputHelperTest, WheelZoomsAndTheRightButtonPans) {
    Start();
    Input::ScrollWheel({0, 1});
    EXPECT_FLOAT_EQ(Frame().zoom, 50);
    EXPECT_FLOAT_EQ(Frame().zoom, 0);

    Press(kOverScene, 1);
    Reading pan = MoveTo(kOverScene + Vector2{12, -5});
    EXPECT_EQ(pan.pan, Vector3(12, -5, 0));
    EXPECT_FALSE(pan.held);  // the left button is the pointer
    Reading released = Release(1);
    EXPECT_EQ(released.pan, Vector3::Zero());
    EXPECT_EQ(released.delta, Vector2::Zero());

    Press(kOverScene);
    EXPECT_EQ(MoveTo(kOverScene + Vector2{12, -5}).pan, Vector3::Zero());
}

// --- touch mode

TEST_F(InputHelperTest, OneFingerIsThePointerTwoAreNot) {
    Start(true);
    Input::TouchDown(3, kOverScene);
    Reading began = Frame();
    Reading held = Frame();
    Input::TouchDown(4, kOverScene + Vector2{200, 0});
    Reading second = Frame();
    Input::TouchMove(4, kOverScene + Vector2{300, 0});
    Reading two = Frame();
    Input::TouchUp(4);
    Frame();
    Reading oneAgain = Frame();
    Input::TouchUp(3);
    Reading up = Frame();

    EXPECT_TRUE(began.down);
    EXPECT_FALSE(began.held);
    EXPECT_TRUE(held.held);
    EXPECT_FALSE(second.held);
    EXPECT_FALSE(two.held);
    EXPECT_TRUE(oneAgain.held);
    EXPECT_TRUE(up.up);
    EXPECT_FALSE(up.held);
}

TEST_F(InputHelperTest, TwoFingersPinchOrPan) {
    struct Case {
        const char* name;
        Vector2 move0, move1;  // each finger's movement in the frame; zero leaves it still
        float zoom;
        Vector3 pan;
    };
    const Case cases[] = {
        {"apart", {-10, 0}, {10, 0}, 20, {}},   {"together", {10, 0}, {-10, 0}, -20, {}},
        {"one still", {0, 0}, {30, 0}, 30, {}}, {"same way", {10, 5}, {10, 5}, 0, {10, 5, 0}},
        {"both still", {0, 0}, {0, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Scene();
        Start(true);
        Vector2 a{1000, 700}, b{1200, 700};
        Input::TouchDown(0, a);
        Frame();
        Input::TouchDown(1, b);
        Reading landed = Frame();
        EXPECT_FLOAT_EQ(landed.zoom, 0);
        if (c.move0 != Vector2::Zero()) Input::TouchMove(0, a + c.move0);
        if (c.move1 != Vector2::Zero()) Input::TouchMove(1, b + c.move1);
        Reading r = Frame();
        EXPECT_FLOAT_EQ(r.zoom, c.zoom);
        EXPECT_EQ(r.pan, c.pan);
    }
}

TEST_F(InputHelperTest, APinchCountsFromTheFrameTwoFingersRemain) {
    Start(true);
    Vector2 a{1000, 700}, b{1400, 700}, c{1200, 900};
    Input::TouchDown(0, a);
    Input::TouchDown(1, b);
    Input::TouchDown(2, c);
    Frame();
    Frame();
    Input::TouchUp(2);
    Frame();
    Input::TouchMove(1, b + Vector2{1, 0});
    Reading pair = Frame();
    Input::TouchMove(1, b + Vector2{3, 0});
    Reading spread = Frame();

    EXPECT_FLOAT_EQ(pair.zoom, 0) << "the first frame of the pair has no earlier distance";
    EXPECT_FLOAT_EQ(spread.zoom, 2);
}

TEST_F(InputHelperTest, LiftingTheFirstOfTwoFingersKeepsTrackingTheOther) {
    Start(true);
    Vector2 a{1000, 700}, b{1200, 700};
    Input::TouchDown(0, a);
    Frame();
    Input::TouchMove(0, a + Vector2{30, 0});
    Frame();
    Input::TouchDown(1, b);
    Frame();
    Input::TouchUp(0);
    Reading lifted = Frame();
    Input::TouchMove(1, b + Vector2{0, 5});
    Reading moved = Frame();
    Input::TouchUp(1);
    Reading released = Frame();
    Reading after = Frame();

    EXPECT_FLOAT_EQ(lifted.dragOffset, 30);
    EXPECT_EQ(moved.delta, Vector2(0, 5));
    EXPECT_FLOAT_EQ(moved.dragOffset, 35);
    EXPECT_FLOAT_EQ(released.dragOffset, 35);
    EXPECT_FLOAT_EQ(after.dragOffset, 0);
}

TEST_F(InputHelperTest, ACancelledTouchIsNoRelease) {
    Start(true);
    Input::TouchDown(0, kOverUI);
    Reading began = Frame();
    Input::TouchMove(0, kOverUI + Vector2{20, 0});
    Frame();
    Input::TouchCancel(0);
    Reading cancelled = Frame();
    Reading after = Frame();

    EXPECT_TRUE(began.alreadyHitUI);
    EXPECT_TRUE(began.pointerOverUI);
    EXPECT_FALSE(cancelled.up);
    EXPECT_TRUE(after.alreadyHitUI);
    EXPECT_FLOAT_EQ(after.dragOffset, 20);
}

TEST_F(InputHelperTest, ATouchReleaseEndsThePressOverTheUI) {
    Start(true);
    Input::MovePointer(kOverScene);  // the mouse pointer plays no part in touch mode
    Input::TouchDown(0, kOverUI);
    Reading began = Frame();
    Input::TouchUp(0);
    Reading released = Frame();
    Reading after = Frame();

    EXPECT_TRUE(began.pointerOverUI);
    EXPECT_TRUE(released.pointerOverUI);
    EXPECT_FALSE(released.alreadyHitUI);
    EXPECT_FALSE(after.pointerOverUI);
}

}  // namespace
