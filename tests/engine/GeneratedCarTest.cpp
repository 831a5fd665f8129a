/*
 * Checks the car-series bundle from file to scene: set-up deciphers and opens it, and the tests
 * instantiate its templates and inspect the nodes. One test walks a table of drawn nodes and
 * compares their mesh and materials with the assets loaded straight from the bundle. The other
 * checks the order, position and mirroring of the wheel points. Both depend on node names, paths
 * and child order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Xxtea.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Opens the bundle anew for each test, so the assets compared within a test come from one bundle
// instance.
class GeneratedCarTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::ifstream file(std::string(QUILLANE_TEST_BUNDLES_DIR) + "/car-series.bundle", std::ios::binary);
        auto plain =
            Xxtea::Decrypt(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), QUILLANE_TEST_BUNDLE_KEY);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // bundle_ without checking it.
        ASSERT_TRUE(plain);
        BundleResult opened = AssetBundle::LoadFromMemory(std::move(*plain));
        ASSERT_TRUE(opened) << opened.Error().message;
        bundle_ = (*opened);
    }
    std::shared_ptr<AssetBundle> bundle_;
};

// Every drawn node of the car's templates: where it is and what it draws with.
TEST_F(GeneratedCarTest, TemplatesBuildTheCarsDrawnNodesFromTheBundle) {
    struct Drawn {
        // Short asset name of the template, whereas meshes and materials are looked up below by
        // their full path in the bundle.
        const char* templateName;
        const char* path;  // "" is the template's root
        const char* mesh;
        // File names without folder or extension, in the order of the mesh's submeshes.
        std::vector<const char*> materials;
    };
    // The same word can name different things: the row "rim", "19_1" means node 19_1 of template
    // rim, drawn with models/rimspokes.gltf and materials/rim.mat.
    const std::vector<Drawn> drawn = {
        {"body", "body/body_shell", "body_shell", {"paint"}},
        {"body", "hood/hood_front", "hood", {"paint"}},
        {"body", "roof/roof_top", "roof", {"paint"}},
        {"body", "door/door_fl", "door_fl", {"paint"}},
        {"body", "door/door_fr", "door_fr", {"paint"}},
        {"body", "door/door_rl", "door_rl", {"paint"}},
        {"body", "door/door_rr", "door_rr", {"paint"}},
        {"body", "door/door_trim", "door_trim", {"trim"}},
        {"body", "mirror/mirror_left", "mirror_left", {"paint"}},
        {"body", "mirror/mirror_right", "mirror_right", {"paint"}},
        {"body", "glass/glass_cabin", "glass", {"glass"}},
        {"body", "lamp/lamp_head", "headlamps", {"headlamp"}},
        {"body", "lamp/lamp_tail", "taillamps", {"taillamp"}},
        {"body", "seat/seat_front", "seats_front", {"seat"}},
        {"body", "seat/seat_rear", "seats_rear", {"seat"}},
        {"body", "dash/dash_board", "dashboard", {"trim"}},
        {"body", "steer/steer_wheel", "steering_wheel", {"trim"}},
        {"shell", "", "shell", {"paint"}},
        {"shadow_1", "", "shadow", {"shadow"}},
        {"shadow_2", "", "shadow", {"shadow"}},
        {"shadow_3", "", "wheelshadow", {"shadow"}},
        {"shadow_4", "", "wheelshadow", {"shadow"}},
        {"wheelpoint", "duiweidian01", "wheelpoint", {"rim"}},
        {"wheelpoint", "duiweidian02", "wheelpoint", {"rim"}},
        {"wheelpoint", "duiweidian03", "wheelpoint", {"rim"}},
        {"wheelpoint", "duiweidian04", "wheelpoint", {"rim"}},
        {"rim", "19_1", "rimspokes", {"rim"}},
        {"rim", "19_2", "rimbarrel", {"rim"}},
        {"rim_split", "19_2", "splitbarrel", {"rimdark"}},
        {"tyre", "left/left_10_1", "sidewall", {"tyre"}},
        {"tyre", "right/right_x10_1", "tread", {"tread"}},
        {"brakedisc", "11_2", "disc", {"disc"}},
        {"brakedisc", "11_3", "closure", {"disc"}},
        {"caliper", "11_1", "caliper", {"caliper"}},
        {"caliper", "11_1_1", "caliperbadge", {"rim"}},
        {"nut", "", "nut", {"rim"}},
    };
    // Collects what is logged above plain Log level while templates are loaded and built, so a
    // problem that leaves the checked nodes intact still fails the test.
    std::vector<std::string> reports;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type != LogType::Log) reports.push_back(message);
    });
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(std::string(d.templateName) + "/" + d.path);
        auto source = bundle_->LoadAsset<Template>(d.templateName);
        ASSERT_TRUE(source);
        SceneObject* copy = Instantiate(*source);
        // Find is used only for a path with characters in it; otherwise the instance's own
        // transform is the drawn node.
        Transform* at = *d.path ? copy->GetTransform()->Find(d.path) : copy->GetTransform();
        ASSERT_TRUE(at);
        // Both components are needed, and the checks below dereference them, so a missing one has
        // to stop the test here.
        ASSERT_TRUE(at->Get<MeshSource>() && at->Get<Renderer>());
        auto mesh = bundle_->LoadAsset<Mesh>(std::string("models/") + d.mesh + ".gltf");
        ASSERT_TRUE(mesh);
        // Compares shared pointers: the node must use the very mesh the bundle hands out, not an
        // equal copy.
        EXPECT_EQ(at->Get<MeshSource>()->sharedMesh, mesh);
        // One material per submesh, so a mesh exported with a part too many or too few is caught
        // here.
        EXPECT_EQ(mesh->SubMeshCount(), static_cast<int>(d.materials.size()));
        std::vector<std::shared_ptr<Material>> materials;
        for (const char* m : d.materials)
            materials.push_back(bundle_->LoadAsset<Material>(std::string("materials/") + m + ".mat"));
        // Also compares pointers, and in order, so two swapped materials would fail.
        EXPECT_EQ(at->Get<Renderer>()->SharedMaterials(), materials);
        // A material missing on both sides would compare equal above as null, so each is checked
        // to exist.
        for (const auto& material : materials) EXPECT_TRUE(material);
        // Removes the instance before the next row, so copies do not pile up in the scene.
        Object::DestroyNow(copy);
    }
    // Comparing with an empty list, not just testing for emptiness, prints the collected messages
    // on failure.
    EXPECT_EQ(reports, std::vector<std::string>{});
}

// The wheel points sit at the four corners, front axle first and each axle's +x wheel first. Every
// point's x axis is its axle: unturned it points out of the car, so the -x points are mirrored across it.
TEST_F(GeneratedCarTest, WheelPointsSitFrontFirstWithTheirAxlesPointingOut) {
    auto source = bundle_->LoadAsset<Template>("wheelpoint");
    ASSERT_TRUE(source);
    SceneObject* points = Instantiate(*source);
    // Guards the GetChild calls below and also rules out extra points.
    ASSERT_EQ(points->GetTransform()->ChildCount(), 4);
    const char* names[] = {"duiweidian01", "duiweidian02", "duiweidian03", "duiweidian04"};
    for (int i = 0; i < 4; ++i) {
        Transform* point = points->GetTransform()->GetChild(i);
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(point->GetSceneObject()->Name(), names[i]);
        const Vector3 at = point->LocalPosition();
        // Points 0 and 1 must have z above 0, points 2 and 3 must not.
        EXPECT_EQ(at.z > 0, i < 2) << "front axle";
        // Even indices lie at x above 0. Together with the z check, point 2 (duiweidian03) is the
        // +x wheel of the rear axle.
        EXPECT_EQ(at.x > 0, i % 2 == 0) << "+x side first";
        EXPECT_GT(at.y, 0.0f);
        // Odd indices get x scale -1, which turns the local x axis round to point out on that
        // side. Exact comparison works because 1 and -1 have exact float values.
        EXPECT_EQ(point->LocalScale(), (Vector3{i % 2 ? -1.0f : 1.0f, 1, 1})) << "mirrored on the -x side";
    }
}

}  // namespace
