#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI/Outline.h"
#include "engine/UI/UIMeshBuilder.h"

namespace {

using namespace engine;

// A graphic drawing one unit quad in its colour.
class Quad : public MeshGraphic {
protected:
    void OnPopulateMesh(UIMeshBuilder& vh) override {
        Rgba8 c = Rgba8::FromColor(color);
        UIVertex quad[4] = {{{0, 0, 0}, c}, {{0, 1, 0}, c}, {{1, 1, 0}, c}, {{1, 0, 0}, c}};
        vh.AddUIVertexQuad(quad);
    }
};

// Moves every vertex right by 10.
class Shift : public UIMeshEffect {
public:
    void ModifyMesh(UIMeshBuilder& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        for (UIVertex& v : stream) v.position.x += 10;
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
    }
};

class UIMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        object_ = SceneObject::Create("Element", nullptr, true);
        quad_ = object_->Add<Quad>();
        quad_->color = {1, 1, 1, 0.5f};
    }
    void TearDown() override { Engine::Reset(); }

    SceneObject* object_ = nullptr;
    Quad* quad_ = nullptr;
};

TEST_F(UIMeshTest, EnabledEffectsChangeTheMeshInComponentOrder) {
    auto* outline = object_->Add<Outline>();
    outline->effectColor = {1, 0, 0, 1};
    outline->effectDistance = {2, 3};
    auto* shift = object_->Add<Shift>();
    UIMeshBuilder vh;

    quad_->BuildMesh(vh);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 30u);  // four outline copies beneath the quad's two triangles
    // The first copy: shifted by the distance, in the effect colour with the vertex's alpha.
    EXPECT_EQ(stream[0], (UIVertex{{12, 3, 0}, {255, 0, 0, 128}}));
    EXPECT_EQ(stream[18], (UIVertex{{8, -3, 0}, {255, 0, 0, 128}}));
    EXPECT_EQ(stream[24], (UIVertex{{10, 0, 0}, {255, 255, 255, 128}}));

    outline->SetEnabled(false);
    shift->SetEnabled(false);
    quad_->BuildMesh(vh);  // starts afresh
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    EXPECT_EQ(stream[0].position, Vector3(0, 0, 0));
}

}  // namespace
