// The generated car with its factory wheel parts fitted, and a wheel model prepared on it and bound to
// the plan's axle records, as the car assembly and the wheel loading leave it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "support/CachedBundles.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Utility/PathHelper.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/Xxtea.h"
#include "support/ContentFixture.h"

namespace wheel_test {

// SetUp does all the work, in a fixed order: stored content, app start, car, wheel parts,
// assembly, then the wheel model. Derived fixtures change the first steps through BeforeStart and
// CarBundle, and add their own after calling this SetUp.
class WheelModelFixture : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Store(Models::Config{}, "webconfig");
        // Comes before Start, since content stored later would miss the content store's start.
        BeforeStart();
        Start();
        auto item = std::make_shared<Models::CarItem>();
        item->Style = std::make_shared<Models::CarStyle>();
        item->Style->Code = "GX01";
        CarHelper::CarItem = item;
        // An existing root is reused; either way the lookup that parents the car below finds one.
        if (!engine::SceneObject::Find("/Vantor")) engine::SceneObject::Create("Vantor");
        CarHelper::Load({}, Open(CarBundle()), Open("seriesprofile"), std::make_shared<Configs::PlanConfig>());
        // Follows CarHelper::Load because Part loads through CarHelper. The pointers let the loop
        // fill in CarHelper's own two wheels, not copies.
        for (Wheel* w : {&CarHelper::FrontWheel(), &CarHelper::RearWheel()}) {
            w->RimObj = Part("rim");
            w->TireObj = Part("tyre");
            w->BrakeDiscObj = Part("brakedisc");
            w->CaliperObj = Part("caliper");
            w->NutObj = Part("nut");
        }
        carRoot = CarHelper::Assembly();
        // World keeps the car where it was assembled, whatever the pose of its new parent.
        carRoot->GetTransform()->SetParent(engine::SceneObject::Find("/Vantor")->GetTransform(),
                                           engine::KeepPose::World);
        model = std::make_shared<WheelsBehaviour>();
        // CarHelper and the fixture share this one model, so tests and app code act on the same
        // wheels.
        CarHelper::WheelsBehaviour = model;
        model->Prepare(carRoot);
        model->PrepareForWheel();
        model->PrepareForTire();
        model->PrepareForBrake();
        model->PrepareForShadows();
        // Shared with the plan, not copied: a value a test changes through front or rear changes
        // in the plan's record too.
        front = CarHelper::Config()->FrontWheel;
        rear = CarHelper::Config()->RearWheel;
        model->Init(front, rear);
        model->ChangeWheelHub(nullptr, true, true, true);
        model->ChangeTire(nullptr, true, true);
    }

    // Stores what the content store must find at its start.
    virtual void BeforeStart() {}
    // The series bundle of the car.
    virtual std::string CarBundle() const { return "car-series"; }

    static std::shared_ptr<const engine::Template> Part(const std::string& name) {
        return CarHelper::Load<engine::Template>(name);
    }

    std::shared_ptr<BundleHelper> Open(const std::string& name) const {
        return test_bundles::OpenCached(name, bundleKey_);
    }

    // The path is relative to the car's root, so this can be called only once SetUp has set
    // carRoot.
    engine::Transform* Node(const std::string& path) const { return carRoot->GetTransform()->Find(path); }

    engine::SceneObject* carRoot = nullptr;
    std::shared_ptr<WheelsBehaviour> model;
    std::shared_ptr<Configs::WheelConfig> front, rear;
};

// The tolerance holds per axis, so two points may lie up to about 1.7 times as far apart.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation (either sign of the quaternion).
inline void ExpectSameRotation(engine::Quaternion actual, engine::Quaternion expected) {
    // For unit quaternions this is the cosine of half the angle between them, and q and -q give 1
    // and -1, hence the absolute value. A tolerance of 1e-5 lets through about half a degree.
    const float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
    EXPECT_NEAR(std::abs(dot), 1, 1e-5f);
}

}  // namespace wheel_test
