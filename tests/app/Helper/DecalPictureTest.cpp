// A decal drawn by the OpenGL renderer: over the painted part it was projected onto, its picture the
// right way round as seen from the projector, and the part's paint everywhere outside its box.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Helper/CarHelper.h"
#include "Helper/DecalBuilder.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Render/Light.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Shader.h"
#include "engine/Render/Texture.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 160, kHeight = 120;

class DecalPictureTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
        SceneLighting::ambientLight = {1, 1, 1, 1};
    }
    void TearDown() override {
        Display::Close();
        EngineFixture::TearDown();
    }
    static std::shared_ptr<Material> Unlit(std::string_view shader, Color color) {
        auto material = std::make_shared<Material>(*Shader::Find(shader));
        material->SetColor(color);
        return material;
    }
};

TEST_F(DecalPictureTest, ADecalCoversItsPartWithThePictureTheRightWayRound) {
    // A red panel facing the camera, which looks along +z at it from z = -3.
    CarHelper::Car = SceneObject::Create("car");
    SceneObject* panel = SceneObject::Create("door", CarHelper::Car->GetTransform());
    panel->SetLayer(Layers::ByName("Painter"));
    // A 4 × 4 grid of cells 0.25 across: the decal takes the triangles with a corner in its box.
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;
    for (int row = 0; row <= 16; ++row)
        for (int column = 0; column <= 16; ++column) vertices.push_back({-2 + 0.25f * column, -2 + 0.25f * row, 0});
    for (uint32_t row = 0; row < 16; ++row)
        for (uint32_t column = 0; column < 16; ++column) {
            const uint32_t corner = row * 17 + column;
            triangles.insert(triangles.end(), {corner, corner + 17, corner + 18, corner, corner + 18, corner + 1});
        }
    mesh->SetVertices(vertices);
    mesh->SetNormals(std::vector<Vector3>(vertices.size(), {0, 0, -1}));
    mesh->SetTriangles(triangles);
    panel->Add<MeshSource>()->sharedMesh = mesh;
    panel->Add<MeshRenderer>()->SetSharedMaterial(Unlit("Unlit/Texture", {1, 0, 0, 1}));
    Camera* camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -3});
    camera->fieldOfView = 60;

    // A picture green on its left half and blue on its right, projected from the camera's side.
    auto picture = std::make_shared<Texture2D>(8, 8);
    std::vector<Rgba8> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pixels.push_back(x < 4 ? Rgba8{0, 255, 0, 255} : Rgba8{0, 0, 255, 255});
    picture->SetPixels32(pixels);
    auto decalMaterial = Unlit("Unlit/Transparent", {1, 1, 1, 1});
    Decal* decal = DecalBuilder::CreateDecal(picture, decalMaterial);
    Engine::Tick();
    DecalBuilder::UpdateValidObjects();
    decal->NextTarget({0, 0, -0.1f}, {0, 0, 1}, 0);
    DecalBuilder::BuildDecal(decal, false);
    Engine::Tick();
    Engine::Tick();

    Texture2D frame(kWidth, kHeight);
    frame.ReadPixels({0, 0, kWidth, kHeight}, 0, 0);
    const Vector3 left = camera->WorldToScreenPoint({-0.25f, 0, 0}), right = camera->WorldToScreenPoint({0.25f, 0, 0}),
                  outside = camera->WorldToScreenPoint({1.2f, 0.9f, 0});
    // The strongest channel of the pixel: 0 red, 1 green, 2 blue.
    const auto hue = [&](Vector3 p) {
        const Color c = frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        return c.r > c.g && c.r > c.b ? 0 : c.g > c.b ? 1 : 2;
    };
    EXPECT_EQ(hue(left), 1);
    EXPECT_EQ(hue(right), 2);
    EXPECT_EQ(hue(outside), 0);
}

}  // namespace
