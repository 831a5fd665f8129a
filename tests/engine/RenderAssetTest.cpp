// Rendering assets and cameras without drawing: material copies and properties, image coding,
// camera conversions, and the null back end that logic tests run on.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/RenderBackend.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

using RenderAssetTest = testing_support::EngineFixture;

// Each call builds a new material, so two calls never share state. The fixed name gives the
// instance test a known base for its suffix, and the looked-up shader must exist because the
// result is dereferenced unchecked.
std::shared_ptr<Material> Paint(Color color) {
    auto m = std::make_shared<Material>(*Shader::Find("CarPaint"));
    m->name = "Paint";
    m->SetColor(color);
    return m;
}

// The position of a material in the list is its slot number. The returned pointer is borrowed: the
// tests use it but never delete it.
MeshRenderer* MakeRenderer(std::vector<std::shared_ptr<Material>> materials) {
    auto* renderer = SceneObject::Create("Part")->Add<MeshRenderer>();
    renderer->SetSharedMaterials(std::move(materials));
    return renderer;
}

TEST_F(RenderAssetTest, OwnMaterialIsCopiedOnFirstUseAndLeavesSharedOneAlone) {
    auto shared = Paint(Color::Red());
    MeshRenderer* a = MakeRenderer({shared});
    // The second renderer uses the same material, so it shows whether a change made through the
    // first one leaks.
    MeshRenderer* b = MakeRenderer({shared});

    std::shared_ptr<Material> own = a->GetMaterial();
    own->SetColor(Color::White());
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Paint (Instance)");
    EXPECT_EQ(a->GetMaterial(), own);
    // Once the copy exists it takes the shared material's place in the slot, so both getters
    // return the same pointer.
    EXPECT_EQ(a->SharedMaterial(), own);
    EXPECT_EQ(shared->GetColor(), Color::Red());
    EXPECT_EQ(b->SharedMaterial(), shared);

    // Assigning a shared material ends the copy; the next use copies again.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->SharedMaterial(), shared);
    EXPECT_NE(a->GetMaterial(), shared);
    // The new copy is red because it is made from the untouched shared material, not from the
    // earlier copy that was turned white.
    EXPECT_EQ(a->GetMaterial()->GetColor(), Color::Red());
}

TEST_F(RenderAssetTest, OwnMaterialsCopyEverySlotOnce) {
    auto body = Paint(Color::Red()), glass = Paint(Color::Clear());
    // The empty third slot must stay null and still be counted, so that slot indices keep
    // matching.
    MeshRenderer* renderer = MakeRenderer({body, glass, nullptr});
    std::vector<std::shared_ptr<Material>> own = renderer->Materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], glass);
    EXPECT_EQ(own[2], nullptr);
    // Comparing these vectors compares pointers, so this holds only if the second call returns the
    // same copies instead of making new ones.
    EXPECT_EQ(renderer->Materials(), own);
    EXPECT_EQ(renderer->GetMaterial(), own[0]);
}

TEST_F(RenderAssetTest, MaterialStartsWithShaderDefaultsAndCopiesIndependently) {
    Material paint(*Shader::Find("CarPaint"));
    EXPECT_TRUE(paint.HasProperty("_Rimcolor"));
    EXPECT_FALSE(Material(*Shader::Find("Standard")).HasProperty("_Rimcolor"));
    EXPECT_FLOAT_EQ(paint.GetFloat("_RimPower"), 3);
    EXPECT_EQ(paint.GetColor(), Color::White());
    EXPECT_EQ(paint.GetRenderQueue(), RenderQueue::Geometry);
    EXPECT_EQ(paint.GetTextureScale("_MainTex"), Vector2(1, 1));

    auto environment = std::make_shared<Texture2D>(4, 2);
    paint.SetTexture("_CubemapHDR", environment);
    paint.SetTextureOffset("_MainTex", {0, -0.5f});
    // A value the shader does not declare is still stored, and the copy below must carry it over.
    paint.SetFloat("_Undeclared", 2);
    paint.EnableKeyword("_EMISSION");
    paint.SetRenderQueue(RenderQueue::Geometry + 3);

    // The copy is made after all the changes above and then altered itself, so the checks cover
    // both directions: values carried over, and later edits kept apart.
    Material copy(paint);
    copy.SetColor("_Rimcolor", Color::Red());
    copy.SetTextureOffset("_MainTex", {0, 0});
    copy.DisableKeyword("_EMISSION");
    // The texture itself is not duplicated: both materials point to the same object.
    EXPECT_EQ(copy.GetTexture("_CubemapHDR"), environment);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Undeclared"), 2);
    EXPECT_EQ(copy.GetRenderQueue(), RenderQueue::Geometry + 3);
    EXPECT_EQ(paint.GetColor("_Rimcolor"), Color::Clear());
    EXPECT_EQ(paint.GetTextureOffset("_MainTex"), Vector2(0, -0.5f));
    EXPECT_TRUE(paint.IsKeywordEnabled("_EMISSION"));

    // Back to the shader's queue; another shader keeps values and adds its defaults.
    copy.SetRenderQueue(-1);
    copy.SetShader(*Shader::Find("Transparent"));
    EXPECT_EQ(copy.GetRenderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(copy.GetColor("_Rimcolor"), Color::Red());
}

TEST_F(RenderAssetTest, OwnMeshIsCopiedOnFirstUse) {
    auto shared = std::make_shared<Mesh>();
    shared->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    shared->SetTriangles({0, 1, 2});
    auto* filter = SceneObject::Create("Shadow")->Add<MeshSource>();
    filter->sharedMesh = shared;
    std::shared_ptr<Mesh> own = filter->GetMesh();
    own->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}});
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter->GetMesh(), own);
    // Vertex 1 is at height 1 in the shared mesh and at 2 in the copy, so a shared vertex list
    // would show here.
    EXPECT_EQ(shared->Vertices()[1], Vector3(0, 1, 0));
}

TEST_F(RenderAssetTest, MeshKeepsSubMeshesAndRecalculates) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 2}});
    // Filling submesh 1 first makes the count 2 and leaves submesh 0 present but empty.
    mesh.SetTriangles({0, 1, 2}, 1);
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(0, 0, 0));
    // The depth of 2 comes from the fourth vertex, which no triangle uses: bounds cover all
    // vertices, not just the drawn ones.
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(1, 1, 2));
    mesh.RecalculateNormals();
    // Clockwise seen from -z: the normal faces -z.
    EXPECT_EQ(mesh.Normals()[0], Vector3(0, 0, -1));
    // With no triangle to contribute a normal, this vertex gets zero rather than an invalid result
    // of normalizing a zero vector.
    EXPECT_EQ(mesh.Normals()[3], Vector3(0, 0, 0));
}

// Red rises by column (0, 0.25 up to 1), green by row (0, 0.5, 1), and alpha alternates between
// 0.4 and 1. A flip, a swap of width and height or a lost alpha therefore changes pixels. The
// result is the same on every call, so tests can call it again for the expected picture.
Texture2D Pattern() {
    Texture2D t(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) t.SetPixel(x, y, {x / 4.0f, y / 2.0f, 0.5f, (x + y) % 2 ? 1.0f : 0.4f});
    return t;
}

TEST_F(RenderAssetTest, PngKeepsPixelsExactly) {
    Texture2D original = Pattern();
    Texture2D decoded(1, 1);
    // Taken before loading, so the last check can tell that the load counted as an update.
    uint64_t applied = decoded.UpdateCount();
    ASSERT_TRUE(decoded.LoadImage(original.EncodeToPNG()));
    EXPECT_EQ(decoded.Width(), 5);
    EXPECT_EQ(decoded.Height(), 3);
    EXPECT_EQ(decoded.GetPixels32(), original.GetPixels32());
    EXPECT_NE(decoded.UpdateCount(), applied);
}

// A single flat colour keeps block edges out of the result. The tolerance of 0.03 is about 8 steps
// of 255, and alpha is not compared because JPEG does not store it.
TEST_F(RenderAssetTest, JpegKeepsColoursApproximately) {
    Texture2D original(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) original.SetPixel(x, y, {0.8f, 0.3f, 0.1f, 1});
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(original.EncodeToJPG(90)));
    Color c = decoded.GetPixel(7, 7);
    EXPECT_NEAR(c.r, 0.8f, 0.03f);
    EXPECT_NEAR(c.g, 0.3f, 0.03f);
    EXPECT_NEAR(c.b, 0.1f, 0.03f);
}

TEST_F(RenderAssetTest, UndecodableBytesLeaveTextureAsItWas) {
    std::vector<uint8_t> huge = Pattern().EncodeToPNG();
    // In a PNG the 8-byte signature, a 4-byte length and a 4-byte chunk type come before the
    // header data, so the width starts at byte 16 and the height at 20. Both are big-endian: 00 00
    // FF FF is 65535.
    for (size_t at : {16u, 20u})
        huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 0xFF, huge[at + 3] = 0xFF;  // 65535 × 65535
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"a PNG signature and garbage", {0x89, 'P', 'N', 'G', 1, 2, 3}},
        {"a PNG header claiming 65535 × 65535 pixels", huge},
        {"a TGA header found by fuzzing, claiming 2 GiB of pixels",
         testing_support::FixtureBytes("crashes/tga-header-claims-2gb.tga")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new texture for each case, so damage from one failed load cannot hide in the next.
        Texture2D texture = Pattern();
        EXPECT_FALSE(texture.LoadImage(c.bytes));
        EXPECT_EQ(texture.Width(), 5);
        EXPECT_EQ(texture.GetPixels32(), Pattern().GetPixels32());
    }
}

TEST_F(RenderAssetTest, CameraConvertsBetweenWorldAndScreen) {
    // The lambda is called on the spot to build the profile. Later checks depend on this size:
    // half of the 400 width is the 200 compared against at the end.
    Screen::SetDevice([] {
        DeviceProfile d;
        d.width = 400;
        d.height = 200;
        d.safeArea = {0, 0, 400, 200};
        return d;
    }());
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->GetTransform()->SetPosition({1, 2, -10});
    // The turn keeps the camera's axes off the world's, so code that mixed up the two spaces would
    // fail.
    camera->GetTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
    struct Case {
        bool orthographic;
        Rect viewport;
    } cases[] = {{false, {0, 0, 1, 1}}, {true, {0, 0, 1, 1}}, {false, {0.5f, 0.5f, 0.5f, 0.5f}}};
    for (const Case& c : cases) {
        camera->orthographic = c.orthographic;
        camera->rect = c.viewport;
        Vector3 ahead = camera->GetTransform()->Position() + camera->GetTransform()->Forward() * 7;
        Vector3 screenAhead = camera->WorldToScreenPoint(ahead);
        // For the last case, the viewport from one half to the full size covers x 200 to 400 and y
        // 100 to 200, so its centre is (300, 150).
        Rect px = camera->PixelRect();
        EXPECT_NEAR(screenAhead.x, px.Center().x, 1e-3f);
        EXPECT_NEAR(screenAhead.y, px.Center().y, 1e-3f);
        // The z of a screen point is the distance along the view direction in world units, which
        // is what lets the conversion back below recover the point.
        EXPECT_NEAR(screenAhead.z, 7, 1e-4f);
        // Both points lie in front of the camera. The first is offset by (2, -1, 12), and along
        // the forward direction (0.5, 0, 0.87) that is about 11.4.
        for (Vector3 world : {Vector3{3, 1, 2}, Vector3{-2, 4, 5}}) {
            Vector3 screen = camera->WorldToScreenPoint(world);
            Vector3 back = camera->ScreenToWorldPoint(screen);
            EXPECT_NEAR(Vector3::Distance(back, world), 0, 1e-3f);
            Ray ray = camera->ScreenPointToRay(screen);
            // Measured from the ray's own origin, not the camera's position, because in an
            // orthographic view rays start at different places.
            Vector3 toPoint = (world - ray.origin).Normalized();
            EXPECT_NEAR(Vector3::Dot(toPoint, ray.direction), 1, 1e-4f);
        }
    }
    // Right of the screen centre is right of the camera.
    camera->orthographic = false;
    // The loop ends on the quarter viewport, so the full one has to be restored before comparing
    // with the middle of the screen.
    camera->rect = {0, 0, 1, 1};
    Vector3 right =
        camera->GetTransform()->Position() + camera->GetTransform()->Forward() * 5 + camera->GetTransform()->Right();
    EXPECT_GT(camera->WorldToScreenPoint(right).x, 200);
}

TEST_F(RenderAssetTest, NullBackEndDrawsAndReadsNothing) {
    // Checked first and fatally: with another back end the rest would prove nothing.
    ASSERT_NE(dynamic_cast<NullRenderBackend*>(Engine::GetRenderBackend()), nullptr);
    auto* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->targetTexture = std::make_shared<RenderTexture>(8, 8);
    camera->Render();
    RenderTexture::SetActive(camera->targetTexture);
    Texture2D pixels = Pattern();
    // The region covers the whole 5 × 3 texture, so any pixels read from the target would
    // overwrite the pattern.
    pixels.ReadPixels({0, 0, 5, 3}, 0, 0);
    EXPECT_EQ(pixels.GetPixels32(), Pattern().GetPixels32());
}

TEST_F(RenderAssetTest, AllCamerasAreTheEnabledOnesByDepth) {
    auto make = [](const char* name, float depth) {
        auto* c = SceneObject::Create(name)->Add<Camera>();
        c->depth = depth;
        return c;
    };
    // Created first but with the greatest depth, so creation order alone cannot give the expected
    // list. The two cameras at depth 0 are expected in the order they were made.
    Camera* ui = make("UI", 10);
    Camera* main = make("Main", 0);
    Camera* off = make("Off", 5);
    Camera* compare = make("Compare", 0);
    off->SetEnabled(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{main, compare, ui}));
    // This camera stays enabled itself; deactivating its object is enough to take it off the list.
    main->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{compare, ui}));
}

}  // namespace
