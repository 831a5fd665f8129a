/*
 * Checks that DecalHelper::UpdateDecalConfig writes the world pose of each layer's decal back into
 * its plan record. Records and decal slots are static lists matched by index: record i belongs to
 * slot 2 * i, and slot 2 * i + 1 holds its twin.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "Helper/DecalHelper.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class DecalHelperTest : public testing_support::EngineFixture {};

TEST_F(DecalHelperTest, RecordsTakeThePoseOfTheirOwnDecalNotTheTwin) {
    SceneObject* car = SceneObject::Create("car");
    // The car is moved and turned so that local and world poses differ. A quarter turn about y
    // takes local +z to world +x, so the own decal at local z = 0 lands at x = 1 and the twin at z
    // = 1 lands at x = 2; reading the twin would show.
    car->GetTransform()->SetPosition({1, 0, 0});
    car->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    DecalHelper::Decals = std::make_shared<std::vector<std::shared_ptr<Configs::DecalConfig>>>();
    for (int i = 0; i < 2; ++i) {
        DecalHelper::Decals->push_back(std::make_shared<Configs::DecalConfig>());
        for (int slot = 0; slot < 2; ++slot) {
            SceneObject* object = SceneObject::Create("decal", car->GetTransform());
            object->GetTransform()->SetLocalPosition({0, static_cast<float>(i), static_cast<float>(slot)});
            object->GetTransform()->SetLocalEulerAngles({0, 0, 30.0f * static_cast<float>(i + 1)});
            DecalHelper::DecalBehaviours.emplace_back(object->Add<Decal>());
        }
    }
    DecalHelper::UpdateDecalConfig();

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Configs::DecalConfig& record = *(*DecalHelper::Decals)[i];
        const Vector3 position = record.Position;
        EXPECT_NEAR(position.x, 1, 1e-4);
        EXPECT_NEAR(position.y, static_cast<float>(i), 1e-4);
        EXPECT_NEAR(position.z, 0, 1e-4);
        const Vector3 forward = record.Forward;
        EXPECT_NEAR(forward.x, 1, 1e-4) << "turned with the car";
        EXPECT_NEAR(record.Angle, 30.0f * static_cast<float>(i + 1), 1e-3);
    }
}

TEST_F(DecalHelperTest, NothingWithoutADecalList) {
    DecalHelper::DecalBehaviours.clear();
    // Without a list the call must return quietly and not create one.
    DecalHelper::UpdateDecalConfig();
    EXPECT_FALSE(DecalHelper::Decals);
}

}  // namespace
