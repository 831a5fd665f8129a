/*
 * Moves a camera in and out of box colliders and checks the blur that CameraBlurForCollision puts
 * on its picture. The clock advances by a fixed step per frame, so a number of frames stands for
 * an exact time, and the tests read the radius in the camera's effects after running them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Common/CameraBlurForCollision.h"
#include "engine/Camera.h"
#include "engine/Physics/Collider.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A camera with the component, a car body 2 across at the origin tagged "blurbody" and a box of
// another tag beside it.
class CameraBlurForCollisionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Time::SetClock(std::make_unique<SteppedClock>(kStep));
        SceneObject* body = SceneObject::Create("body");
        body->SetTag("blurbody");
        body->Add<BoxCollider>()->size = {2, 2, 2};
        SceneObject* other = SceneObject::Create("wall");
        other->SetTag("Untagged");
        other->GetTransform()->SetPosition({10, 0, 0});
        other->Add<BoxCollider>()->size = {2, 2, 2};
        SceneObject* eye = SceneObject::Create("AR Camera");
        eye->GetTransform()->SetPosition({0, 0, -5});
        camera = eye->Add<Camera>();
        // A value other than zero, so the test of the clear start proves that the component resets
        // it.
        camera->effects.blurRadius = 3;
        eye->Add<CameraBlurForCollision>();
        Frames(1);
    }
    void MoveTo(Vector3 position) { camera->GetTransform()->SetPosition(position); }
    float Blur() const { return camera->effects.blurRadius; }
    // Rounds down, so the tests run a tenth of a second longer than a fade takes before they
    // expect its end value.
    static int FramesOf(float seconds) { return static_cast<int>(seconds / kStep); }

    Camera* camera = nullptr;
};

TEST_F(CameraBlurForCollisionTest, TheBlurStartsClear) { EXPECT_EQ(Blur(), 0); }

TEST_F(CameraBlurForCollisionTest, InsideTheTaggedBodyThePictureBlursInTwoSecondsAndClearsInFourOutside) {
    MoveTo({0.3f, 0.2f, -0.4f});
    Frames(FramesOf(1));
    EXPECT_GT(Blur(), 0);
    EXPECT_LT(Blur(), 10) << "still on its way";
    Frames(FramesOf(1.1f));
    EXPECT_FLOAT_EQ(Blur(), 10);
    MoveTo({0, 0, -5});
    Frames(FramesOf(2));
    EXPECT_GT(Blur(), 0) << "clearing takes four seconds";
    Frames(FramesOf(2.1f));
    EXPECT_FLOAT_EQ(Blur(), 0);
}

// The body's faces lie 1 from the origin. At -1.01 the camera is 0.01 outside and still blurs, at
// -1.05 it is 0.05 outside and doesn't, which places the sphere's radius between the two.
TEST_F(CameraBlurForCollisionTest, OnlyTheTaggedBodyWithinTheSpheresReachBlurs) {
    const struct {
        const char* where;
        Vector3 position;
        bool blurred;
    } cases[] = {
        {"inside the body", {0, 0, 0}, true},
        {"just outside, the sphere touching the surface", {0, 0, -1.01f}, true},
        {"outside beyond the sphere's radius", {0, 0, -1.05f}, false},
        {"beneath the body", {0, -1.5f, 0}, false},
        {"inside a box of another tag", {10, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        MoveTo(c.position);
        Frames(FramesOf(2.1f));
        EXPECT_FLOAT_EQ(Blur(), c.blurred ? 10 : 0);
        MoveTo({0, 0, -5});
        // Clears the blur fully, so each case starts from zero.
        Frames(FramesOf(4.1f));
        EXPECT_FLOAT_EQ(Blur(), 0);
    }
}

}  // namespace
