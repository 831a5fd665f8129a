// The generated car drawn offscreen by the OpenGL back end: the factory wheels beside 21 in rims with
// low-profile tyres and a ride height lowered by 4 cm. The picture goes to $QUILLANE_WHEELS_PICTURE
// when set (docs/wheels.png is made so), else into the test's folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/WheelModelFixture.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Render/Light.h"
#include "engine/Render/Texture.h"

using namespace engine;

namespace {

class WheelPictureTest : public wheel_test::WheelModelFixture {
protected:
    void TearDown() override {
        Display::Close();
        WheelModelFixture::TearDown();
    }

    // A second car with its own wheel model, as the comparison car is set up, at z.
    std::shared_ptr<WheelsBehaviour> SecondCar(float z) {
        SceneObject* root = CarHelper::Assembly();
        root->GetTransform()->SetPosition({0, 0, z});
        auto second = std::make_shared<WheelsBehaviour>();
        second->ContrastInit(root, CarHelper::FrontWheel(), CarHelper::RearWheel());
        second->ChangeShockHeight();
        return second;
    }

    // Pixels of the rims' silver in one half of the frame, and of the body's red.
    struct Count {
        int rim = 0, paint = 0;
    };
    static Count CountIn(const Texture2D& frame, bool rightHalf) {
        Count count;
        const int half = frame.Width() / 2;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = rightHalf ? half : 0; x < (rightHalf ? frame.Width() : half); ++x) {
                const Rgba8 p = Rgba8::FromColor(frame.GetPixel(x, y));
                if (p.r > 120 && p.g > 120 && p.b > 120 && std::abs(p.r - p.b) < 40) ++count.rim;
                if (p.r > 100 && p.g < 60 && p.b < 60) ++count.paint;
            }
        return count;
    }
};

TEST_F(WheelPictureTest, LargerRimsAndALowerRideHeightBesideTheFactoryWheels) {
    constexpr int kWidth = 1280, kHeight = 400;
    ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
    CarHelper::Car->SetActive(false);  // the car of the profile load, without wheels
    carRoot->SetActive(false);
    const auto factory = SecondCar(2.6f);
    const auto fitted = SecondCar(-2.6f);
    // 235/45 R18 → 235/30 R21 and 265/35 R19 → 265/25 R21: nearly the same outer diameters.
    fitted->ChangeFrontWheelSize(21);
    fitted->ChangeFrontWheelJValue(9);
    fitted->ChangeFrontTireBValue(30);
    fitted->ChangeRearWheelSize(21);
    fitted->ChangeRearWheelJValue(10);
    fitted->ChangeRearTireBValue(25);
    fitted->frontWheel->ShockHeight = fitted->rearWheel->ShockHeight = -4;
    fitted->ChangeShockHeight();
    EXPECT_NEAR(fitted->carbody->GetTransform()->LocalPosition().y, -0.04f + fitted->bodyHeightForWheel, 1e-5f);

    SceneLighting::ambientLight = {0.45f, 0.45f, 0.48f, 1};
    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform()->SetRotation(Quaternion::Euler(35, 60, 0));
    sun->Add<Light>()->intensity = 1.1f;
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->GetTransform()->SetPosition({-11, 0.72f, 0});
    camera->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
    camera->fieldOfView = 18;
    camera->backgroundColor = {0.55f, 0.7f, 0.86f, 1};
    Engine::Tick();

    const char* out = std::getenv("QUILLANE_WHEELS_PICTURE");
    ASSERT_TRUE(Display::WriteScreenshot(out ? std::filesystem::path(out) : root_ / "wheels.png"));
    Texture2D frame(kWidth, kHeight);
    frame.ReadPixels({0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0, 0);
    // The camera looks along +x: the factory car (z > 0) is on the left, the fitted one on the right.
    const Count left = CountIn(frame, false), right = CountIn(frame, true);
    EXPECT_GT(left.paint, kWidth * kHeight / 20) << "the factory car is drawn";
    EXPECT_GT(right.paint, kWidth * kHeight / 20) << "the fitted car is drawn";
    // Rim flanges of 568.4 mm against 492.2 and 517.0.
    EXPECT_GT(right.rim, left.rim * 23 / 20) << left.rim << " against " << right.rim;
}

}  // namespace
