/*
 * Checks rotations and transform matrices against results reached another way. The first test
 * turns the unit axes by a quaternion and compares them with directions worked out by hand; the
 * second sends points through a child under a turned, scaled parent and compares the matrices with
 * the point-wise conversion. Both compare component by component within 1e-5.
 */
#include <gtest/gtest.h>

#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

TEST(LookRotationTest, TurnsForwardOntoTheDirectionWithUpAsNearTheWorldsUpAsItCan) {
    struct Case {
        Vector3 forward, up;
    };
    // For (1,1,1), world up loses its part along the direction: (0,1,0) - (1,1,1)/3 points along
    // (-1,2,-1). Straight up or down leaves nothing of world up, so those two rows pin down which
    // up is chosen.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}},
        {{0, -1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, -1}},
        {{1, 1, 1}, Vector3{-1, 2, -1}.Normalized()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const Quaternion q = Quaternion::LookRotation(c.forward);
        ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
        ExpectNear(q * Vector3::Up(), c.up);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

class TransformMatrixTest : public testing_support::EngineFixture {};

TEST_F(TransformMatrixTest, LocalToWorldMatchesTransformPointAndWorldToLocalUndoesIt) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform()->SetPosition({1, 2, 3});
    parent->GetTransform()->SetLocalEulerAngles({10, 70, 30});
    // Unequal scale above a child turned by 45 degrees shears the child's space, so the inverse
    // matrix has more to undo than a rotation, a shift and a scale.
    parent->GetTransform()->SetLocalScale({2, 1, 0.5f});
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    child->GetTransform()->SetLocalPosition({0.5f, -1, 4});
    child->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    const Transform& t = *child->GetTransform();

    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-4, 0.5f, 2}}) {
        ExpectNear(t.LocalToWorldMatrix().MultiplyPoint3x4(p), t.TransformPoint(p));
        ExpectNear(t.WorldToLocalMatrix().MultiplyPoint3x4(t.TransformPoint(p)), p);
    }
}

}  // namespace
