// Each body style of the generated car, assembled with its factory wheels and drawn offscreen at 16:9:
// coarse shape facts from its meshes and from a side picture, and reflections in its paint. The
// pictures (side, front and rear three-quarter, a wheel close-up) are written to the build folder
// under car-styles/.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "support/CarPicture.h"
#include "support/WheelModelFixture.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kSideHalfHeight = 1.6f;  // the side view's orthographic half height, metres
constexpr float kSideEyeY = 0.9f;

class CarStylesTest : public wheel_test::WheelModelFixture, public testing::WithParamInterface<const char*> {
protected:
    std::string CarBundle() const override { return GetParam(); }

    const Mesh& MeshOf(const std::string& path) const {
        const Transform* node = Node("body/" + path);
        EXPECT_TRUE(node) << path;
        return *node->Get<MeshSource>()->sharedMesh;
    }
    float Top(const std::string& path) const { return MeshOf(path).GetBounds().Max().y; }
    float Bottom(const std::string& path) const { return MeshOf(path).GetBounds().Min().y; }

    // The frame drawn from eye towards target, written as car-styles/<bundle>-<view>.png.
    Texture2D Draw(const std::string& view, Vector3 eye, Vector3 target, float fieldOfView,
                   float orthographicHalf = 0) {
        SceneObject* stage = SceneObject::Create("stage");
        Camera* camera = SceneObject::Create("Camera", stage->GetTransform())->Add<Camera>();
        car_picture::Stage(camera, eye, target, {0.93f, 0.94f, 0.96f, 1}, fieldOfView);
        camera->orthographic = orthographicHalf > 0;
        camera->orthographicSize = orthographicHalf;
        for (const char* light : {"/Sun", "/Fill"})
            if (SceneObject* l = SceneObject::Find(light))
                l->GetTransform()->SetParent(stage->GetTransform(), KeepPose::World);
        Frames(2);
        Texture2D frame(kWidth, kHeight);
        frame.ReadPixels({0, 0, kWidth, kHeight}, 0, 0);
        const auto folder = std::filesystem::path(QUILLANE_TEST_BUNDLES_DIR).parent_path() / "car-styles";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(Display::WriteScreenshot(folder / (CarBundle() + "-" + view + ".png")));
        Object::DestroyNow(stage);
        return frame;
    }

public:
    // The side view's pixel at the car's (z, y): the camera looks from +x, the nose to the right.
    static Color At(const Texture2D& frame, float z, float y) {
        const float scale = kHeight / 2 / kSideHalfHeight;
        return frame.GetPixel(static_cast<int>(kWidth / 2 + z * scale),
                              static_cast<int>(kHeight / 2 + (y - kSideEyeY) * scale));
    }
    // The height of the highest pixel of the car in the side view's column at z.
    static float SilhouetteTop(const Texture2D& frame, float z) {
        const Color background = frame.GetPixel(0, kHeight - 1);
        for (float y = 2.4f; y > 0; y -= 0.005f) {
            const Color c = At(frame, z, y);
            if (std::fabs(c.r - background.r) + std::fabs(c.g - background.g) + std::fabs(c.b - background.b) > 0.05f)
                return y;
        }
        return 0;
    }
};

bool IsPaint(Color c) { return c.r > 0.15f && c.r > 1.8f * c.g && c.r > 1.8f * c.b; }
bool IsDark(Color c) { return !IsPaint(c) && c.r + c.g + c.b < 0.75f; }

// The mean brightness of the brightest fifth of the side view's pixels within radius of (z, y):
// the spokes of a rim that reads as polished alloy, not the dark gaps between them.
float Brightest(const Texture2D& frame, float z, float y, float radius) {
    std::vector<float> values;
    for (float dz = -radius; dz <= radius; dz += 0.005f)
        for (float dy = -radius; dy <= radius; dy += 0.005f)
            if (std::hypot(dz, dy) < radius) {
                const Color c = CarStylesTest::At(frame, z + dz, y + dy);
                values.push_back((c.r + c.g + c.b) / 3);
            }
    std::sort(values.begin(), values.end(), std::greater<>());
    values.resize(values.size() / 5);
    return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

// The spread of the paint's brightness over the side view's painted pixels.
float PaintVariance(const Texture2D& frame) {
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (const Color c = frame.GetPixel(x, y); IsPaint(c)) {
                sum += c.r, squares += c.r * c.r, ++count;
            }
    if (count < 1000) return 0;
    const double mean = sum / count;
    return static_cast<float>(squares / count - mean * mean);
}

TEST_P(CarStylesTest, LooksLikeACarAndItsPaintReflectsTheRoom) {
    ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
    // The car's own triangles: every mesh of its tree once (the wheels share theirs).
    std::set<const Mesh*> meshes;
    for (MeshSource* source : carRoot->GetAllInChildren<MeshSource>(Inactive::Included))
        if (source->sharedMesh) meshes.insert(source->sharedMesh.get());
    size_t triangles = 0;
    for (const Mesh* mesh : meshes)
        for (int i = 0; i < mesh->SubMeshCount(); ++i) triangles += mesh->GetTriangles(i).size() / 3;
    EXPECT_GT(triangles, 50000u);
    EXPECT_LT(triangles, 150000u);
    const float belt = Top("door/door_fl"), roof = Top("roof/roof_top"), bonnet = Top("hood/hood_front");
    EXPECT_LT(bonnet + 0.25f, roof) << "the bonnet lies well below the roof";
    EXPECT_GT(Bottom("glass/glass_cabin"), belt - 0.06f) << "the glass starts at the belt line";
    EXPECT_GT(Top("glass/glass_cabin"), belt + 0.3f);

    // Every wheel stands on the ground under the body, its tyre clear of the body's panels.
    const float tyreRadius = model->originPhiForFrontWheel / 2;
    const Bounds outline = MeshOf("body/body_shell").GetBounds();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vector3 centre = model->wheels[i]->GetTransform()->Position();
        EXPECT_NEAR(centre.y - tyreRadius, 0.0f, 0.02f) << "on the ground";
        EXPECT_LT(std::fabs(centre.x) + 0.11f, outline.Max().x + 0.02f) << "inside the body's width";
        EXPECT_LT(std::fabs(centre.z) + tyreRadius, outline.Max().z) << "inside the body's length";
        for (const char* panel : {"body/body_shell", "door/door_fl", "door/door_rl"}) {
            const auto& vertices = MeshOf(panel).Vertices();
            ASSERT_FALSE(vertices.empty()) << panel;
            float nearest = 1e9f;
            for (const Vector3& v : vertices)
                if (std::fabs(std::fabs(v.x) - std::fabs(centre.x)) < 0.11f)
                    nearest = std::min(nearest, std::hypot(v.z - centre.z, v.y - centre.y));
            EXPECT_GT(nearest, tyreRadius + 0.01f) << panel << " cuts into the tyre";
        }
        // The arch's painted edge over the tyre is a smooth curve: seen from the side, the paint
        // nearest the wheel's centre in a sector of the arch lies midway between its neighbours',
        // with no steps along the body's grid (shut lines and the bonnet's edge may break a few).
        std::array<float, 24> edge;
        edge.fill(1e9f);
        for (const char* panel :
             {"body/body_shell", "hood/hood_front", "door/door_fl", "door/door_fr", "door/door_rl", "door/door_rr"})
            for (const Vector3& v : MeshOf(panel).Vertices()) {
                const float dz = v.z - centre.z, dy = v.y - centre.y;
                const int sector =
                    static_cast<int>(std::floor((std::atan2(dz, dy) + 1.2f) / 2.4f * edge.size()));  // from up
                if (std::fabs(v.x) > std::fabs(centre.x) && sector >= 0 && sector < static_cast<int>(edge.size()))
                    edge[sector] = std::min(edge[sector], std::hypot(dz, dy));
            }
        int smooth = 0;
        for (size_t k = 1; k + 1 < edge.size(); ++k)
            smooth += std::fabs(edge[k - 1] - 2 * edge[k] + edge[k + 1]) < 0.0015f;
        EXPECT_GE(smooth, 16) << "sectors of the arch's edge without a step on either side";
    }

    // Each style's stance: an SUV stands high with a short rear overhang, not like a van.
    const struct {
        const char* bundle;
        float clearance, rearOverhang;  // at least, at most
    } stances[] = {{"car-series", 0.15f, 1.05f}, {"car-coupe", 0.12f, 1.0f}, {"car-suv", 0.33f, 0.85f}};
    for (const auto& stance : stances)
        if (CarBundle() == stance.bundle) {
            EXPECT_GT(outline.Min().y, stance.clearance) << "ground clearance";
            EXPECT_LT(model->wheels[2]->GetTransform()->Position().z - outline.Min().z, stance.rearOverhang)
                << "rear overhang";
        }

    const Texture2D side = Draw("side", {10, kSideEyeY, 0}, {0, kSideEyeY, 0}, 30, kSideHalfHeight);
    const float front = model->wheels[0]->GetTransform()->Position().z,
                rear = model->wheels[2]->GetTransform()->Position().z;
    EXPECT_LT(SilhouetteTop(side, front + 0.3f) + 0.25f, SilhouetteTop(side, (front + rear) / 2))
        << "bonnet lower than roof";
    EXPECT_TRUE(IsPaint(At(side, (front + rear) / 2, belt - 0.15f))) << "painted door under the belt";
    const Color window = At(side, (front + rear) / 2 + 0.25f, (Bottom("glass/glass_cabin") + 2 * roof) / 3);
    EXPECT_FALSE(IsPaint(window)) << "glass above the belt: " << window.r << " " << window.g << " " << window.b;
    for (float axle : {front, rear}) {
        EXPECT_TRUE(IsDark(At(side, axle, 0.03f))) << "a tyre on the ground at " << axle;
        EXPECT_TRUE(IsDark(At(side, axle + tyreRadius * 0.85f, tyreRadius))) << "the tyre's front edge at " << axle;
        EXPECT_FALSE(IsDark(At(side, axle, 2 * tyreRadius + 0.2f))) << "the wing over the arch at " << axle;
        const float rim = Brightest(side, axle, tyreRadius, 0.18f);
        EXPECT_GT(rim, 0.55f) << "a bright alloy rim at " << axle << ": " << rim;
    }

    // The same view with the paint's reflection picture swapped for a flat grey one.
    const float reflecting = PaintVariance(side);
    auto flat = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) flat->SetPixel(x, y, {0.5f, 0.5f, 0.5f, 1});
    flat->Apply();
    for (Renderer* renderer : carRoot->GetAllInChildren<Renderer>(Inactive::Included))
        for (const auto& material : renderer->SharedMaterials())
            if (material && material->GetTexture("_CubemapHDR") &&
                material->GetShader().Name() == "Custom Shader/PBS_CarShading_Opaque")
                material->SetTexture("_CubemapHDR", flat);
    const float plain = PaintVariance(Draw("side-flat", {10, kSideEyeY, 0}, {0, kSideEyeY, 0}, 30, kSideHalfHeight));
    EXPECT_GT(reflecting, 2 * plain) << "the room shows in the paint: " << reflecting << " against " << plain;
    Display::Close();
}

// The pictures a person looks at; each shows the car against the background.
TEST_P(CarStylesTest, DrawsTheShowroomViews) {
    ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
    const Vector3 wheel = model->wheels[0]->GetTransform()->Position();
    const struct {
        const char* name;
        Vector3 eye, target;
        float fieldOfView;
    } views[] = {
        {"front", {4.6f, 1.6f, 5.2f}, {0, 0.65f, 0.1f}, 34},
        {"rear", {-4.4f, 1.7f, -5.4f}, {0, 0.65f, -0.1f}, 34},
        {"wheel", wheel + Vector3{1.5f, 0.25f, 0.7f}, wheel, 30},
    };
    for (const auto& v : views) {
        const Texture2D frame = Draw(v.name, v.eye, v.target, v.fieldOfView);
        int covered = 0;
        const Color background = frame.GetPixel(0, kHeight - 1);
        for (int y = 0; y < kHeight; y += 4)
            for (int x = 0; x < kWidth; x += 4) {
                const Color c = frame.GetPixel(x, y);
                covered +=
                    std::fabs(c.r - background.r) + std::fabs(c.g - background.g) + std::fabs(c.b - background.b) >
                    0.05f;
            }
        EXPECT_GT(covered, kWidth * kHeight / 16 / 8) << v.name;
    }
    Display::Close();
}

INSTANTIATE_TEST_SUITE_P(Styles, CarStylesTest, testing::Values("car-series", "car-coupe", "car-suv"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "car-series" ? std::string("saloon")
                                                                            : std::string(info.param + 4);
                         });

}  // namespace
