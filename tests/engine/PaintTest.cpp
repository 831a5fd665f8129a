/*
 * Paints on a 16 × 16 texture spread over a unit quad and reads single texels back. The tests
 * climb from the bare stamp and fill functions, through a Paintable with its own texture, material
 * copy and undo states, to tools driven by simulated pointer drags that end in the same texture.
 * The undo history is shared between parts, so a test with several of them must count strokes
 * across all. Expected values follow from texel centres: texel 8 lies 1/32 from the middle of the
 * quad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Paint/PaintTool.h"
#include "engine/Paint/Paintable.h"
#include "engine/Paint/Painting.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Shader.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// A unit quad in the xy plane facing -z, uv = position + 0.5: texel (x, y) of an n × n texture lies
// at ((x + 0.5) / n - 0.5, (y + 0.5) / n - 0.5).
const std::vector<Vector3> kQuad{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
// Runs parallel to the positions: entry i belongs to vertex i, so the two lists must be changed
// together.
const std::vector<Vector2> kQuadUv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
// Two triangles that share the edge from vertex 0 to vertex 2. Texels on that diagonal belong to
// both, which the half-transparent stamp case relies on.
const std::vector<uint32_t> kQuadTriangles{0, 1, 2, 0, 2, 3};
// Must stay below the three lists: within one source file such objects are initialised in the
// order they are defined.
const PaintSurface kSurface{kQuad, kQuadUv, kQuadTriangles};

std::shared_ptr<Mesh> QuadMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(kQuad);
    mesh->SetUVs(kQuadUv);
    mesh->SetTriangles(kQuadTriangles);
    return mesh;
}

// Pixels lie row by row, so texel (x, y) has index y * width + x.
uint8_t Alpha(const Texture2D& t, int x, int y) { return t.GetPixels32()[static_cast<size_t>(y) * t.Width() + x].a; }

struct TexelCase {
    int x, y;
    Rgba8 expected;
};

struct StampCase {
    const char* name;
    Rgba8 below;  // every texel before the stamp
    BrushStamp stamp;
    std::vector<TexelCase> texels;
};

TEST(PaintStampTest, PaintsTheTexelsWhoseSurfacePointTheBrushReaches) {
    // A shape whose left half covers: stamped, it paints the left of the touched point only.
    Texture2D leftHalf(2, 1);
    // The first texel is opaque and the second fully transparent, so the shape covers by its alpha
    // alone; both are white.
    leftHalf.SetPixels32({Rgba8{255, 255, 255, 255}, Rgba8{255, 255, 255, 0}});
    constexpr Rgba8 kClear{0, 0, 0, 0}, kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255};
    // Hard ball: texel 11 is centred at 11.5/16 - 0.5 = 0.219 and lies within 0.25, texel 12 at
    // 0.281 does not. A ball 0.2 off the surface keeps a reach of sqrt(0.0625 - 0.04) = 0.15, just
    // short of texel 10 at 0.156. Soft ball: texel (12, 8) is 0.283 from the centre, so it gets 1
    // - 0.283/0.5 = 0.434 of 255, which is 111. Half alpha gives 128 once; a second layer on the
    // diagonal would give about 192.
    const std::vector<StampCase> cases{
        {"a hard ball reaches a radius around its centre",
         kClear,
         {.center = {0, 0, 0}, .radius = 0.25f, .color = Color::Red()},
         {{8, 8, kRed}, {7, 7, kRed}, {11, 8, kRed}, {12, 8, kClear}, {8, 12, kClear}, {0, 0, kClear}}},
        {"a centre off the surface reaches only what lies within the ball",
         kClear,
         {.center = {0, 0, -0.2f}, .radius = 0.25f, .color = Color::Red()},
         {{8, 8, kRed}, {9, 8, kRed}, {10, 8, kClear}}},
        {"half-transparent paint covers each texel once, the shared diagonal too",
         kClear,
         {.center = {0, 0, 0}, .radius = 2, .color = {1, 0, 0, 0.5f}},
         {{0, 0, {255, 0, 0, 128}}, {5, 5, {255, 0, 0, 128}}, {15, 15, {255, 0, 0, 128}}, {3, 9, {255, 0, 0, 128}}}},
        {"a soft ball fades towards its rim",
         kClear,
         {.center = {0, 0, 0}, .radius = 0.5f, .color = Color::Red(), .hardness = 0},
         {{8, 8, {255, 0, 0, 232}}, {12, 8, {255, 0, 0, 111}}, {15, 8, {255, 0, 0, 15}}}},
        {"paint over white mixes by its alpha",
         kWhite,
         {.center = {0, 0, 0}, .radius = 0.25f, .color = {1, 0, 0, 0.5f}},
         {{8, 8, {255, 128, 128, 255}}, {0, 0, kWhite}}},
        {"the eraser takes coverage away and keeps the colour",
         kRed,
         {.center = {0, 0, 0}, .radius = 0.25f, .color = Color::Black(), .blend = PaintBlend::Erase},
         {{8, 8, {255, 0, 0, 0}}, {12, 8, kRed}}},
        {"a stamped shape covers where its alpha does, unmirrored to a viewer facing the surface",
         kClear,
         {.center = {0, 0, 0}, .radius = 0.25f, .color = Color::Red(), .shape = &leftHalf, .normal = {0, 0, -1}},
         {{6, 8, kRed}, {10, 8, kClear}}},
    };
    for (const StampCase& c : cases) {
        Texture2D texture(16, 16);
        // A fresh texture per case, so no stamp mixes with an earlier one; 256 is 16 × 16.
        texture.SetPixels32(std::vector<Rgba8>(256, c.below));
        const TexelRect changed = PaintStamp(texture, kSurface, c.stamp);
        EXPECT_FALSE(changed.Empty()) << c.name;
        for (const TexelCase& t : c.texels) {
            const Rgba8 got = texture.GetPixels32()[static_cast<size_t>(t.y) * 16 + t.x];
            // The channels are cast because an 8-bit value would be streamed as a character, not
            // as a number.
            EXPECT_EQ(got, t.expected) << c.name << " at " << t.x << "," << t.y << ": " << int(got.r) << " "
                                       << int(got.g) << " " << int(got.b) << " " << int(got.a);
        }
    }
}

TEST(PaintStampTest, FillBlendsEveryTexelAtItsOpacity) {
    Texture2D texture(4, 4);
    texture.SetPixel(1, 1, Color::White());
    // Read after SetPixel and before the fill, so a higher count later can only come from the
    // fill.
    const uint64_t applied = texture.UpdateCount();
    FillTexture(texture, Color::Red(), 0.25f);
    EXPECT_EQ(texture.GetPixels32()[0], (Rgba8{255, 0, 0, 64}));
    // Index 5 is texel (1, 1) at four texels a row. Over opaque white, red at 0.25 leaves 0.75 ×
    // 255 = 191 in green and blue and keeps the alpha full; a clear texel just takes the alpha
    // 0.25 × 255 = 64.
    EXPECT_EQ(texture.GetPixels32()[5], (Rgba8{255, 191, 191, 255}));
    EXPECT_GT(texture.UpdateCount(), applied);
}

class PaintableTest : public testing_support::EngineFixture {
protected:
    // A quad part with a car-paint material, made paintable on "_PaintTex" at 16 × 16.
    Paintable* Part(const std::string& name, int undoStates = 5) {
        SceneObject* part = SceneObject::Create(name);
        part->Add<MeshSource>()->sharedMesh = QuadMesh();
        auto* renderer = part->Add<MeshRenderer>();
        original = std::make_shared<Material>(*Shader::Find("CarPaint"));
        // Has to come before Activate, which puts a copy in the renderer's place for this
        // material; the tests compare against the one kept here.
        renderer->SetSharedMaterial(original);
        auto* paintable = part->Add<Paintable>();
        paintable->Activate({.slot = "_PaintTex", .width = 16, .height = 16, .undoStates = undoStates});
        return paintable;
    }
    static void Dab(Paintable& part, Color color) {
        // Stores the pixels as they are before the dab, which is what an undo brings back.
        // Painting first would make the undo return the painted state.
        part.StoreState();
        part.Paint({.center = {0, 0, 0}, .radius = 0.2f, .color = color});
    }
    static Rgba8 Centre(const Paintable& part) { return part.GetTexture()->GetPixels32()[8 * 16 + 8]; }
    // Replaced by each Part call, so with several parts it belongs to the last one made.
    std::shared_ptr<Material> original;
};

TEST_F(PaintableTest, PaintsIntoItsOwnMaterialCopyAndGivesTheOriginalBackWhenRemoved) {
    Paintable* part = Part("door");
    auto* renderer = part->Get<Renderer>();
    ASSERT_NE(renderer->SharedMaterial(), original);
    // The texture may appear only in the copy. Were it set on the original, every object sharing
    // that material would show the paint.
    EXPECT_EQ(renderer->SharedMaterial()->GetTexture("_PaintTex"), part->GetTexture());
    EXPECT_EQ(original->GetTexture("_PaintTex"), nullptr);
    EXPECT_EQ(Alpha(*part->GetTexture(), 8, 8), 0) << "starts at the clear colour";
    ASSERT_NE(part->Get<MeshCollider>(), nullptr) << "the brushes find the surface through a collider";
    EXPECT_EQ(part->Surface().triangles.size(), 6u);

    // Destroys the component alone, so the object and its renderer stay usable for the checks. The
    // removal waits for the end of the frame, hence the frame that follows.
    Object::Destroy(part);
    Frames(1);
    EXPECT_EQ(renderer->SharedMaterial(), original);
    EXPECT_EQ(renderer->Get<MeshCollider>(), nullptr) << "the collider it added goes with it";
}

TEST_F(PaintableTest, PaintsAWorldStampInTheObjectsSpace) {
    Paintable* part = Part("door");
    part->GetTransform()->SetPosition({10, 0, 0});
    part->GetTransform()->SetLocalScale({2, 2, 2});
    // World radius 0.5 on a quad scaled 2×: 0.25 of the quad's own size, four texels.
    part->Paint({.center = {10, 0, 0}, .radius = 0.5f, .color = Color::Red()});
    EXPECT_EQ(Alpha(*part->GetTexture(), 11, 8), 255);
    // Texel 12 lies at local x 0.281, in the world 0.5625 from the centre and so beyond the radius
    // of 0.5; texel 11 at 0.4375 is inside.
    EXPECT_EQ(Alpha(*part->GetTexture(), 12, 8), 0);
}

// The door gets seven strokes and so stores seven states, of which the oldest two fall out. Five
// undos lead from the seventh shade back to the second, 0.2 × 255 = 51.
TEST_F(PaintableTest, UndoAndRedoStepThroughTheStrokesOfEveryPartAndKeepFiveStatesEach) {
    Paintable* door = Part("door");
    Paintable* hood = Part("hood");
    const Color shades[] = {{0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}, {0.3f, 0, 0, 1}, {0.4f, 0, 0, 1},
                            {0.5f, 0, 0, 1}, {0.6f, 0, 0, 1}, {0.7f, 0, 0, 1}};
    for (const Color& shade : shades) Dab(*door, shade);
    // The last stroke of all, so the first undo must take this one and leave the door alone.
    Dab(*hood, Color::Red());

    struct Step {
        const char* what;
        void (*act)();
        // The steps build on one another, so each row gives the total after all rows above it, not
        // the effect of one step.
        uint8_t door, hood;  // red of the centre texels after the step
        bool canUndo, canRedo;
    };
    const Step steps[] = {
        {"undo takes the newest stroke, on the hood", PaintHistory::Undo, 179, 0, true, true},
        {"then the door's", PaintHistory::Undo, 153, 0, true, true},
        {"and on", PaintHistory::Undo, 128, 0, true, true},
        {"", PaintHistory::Undo, 102, 0, true, true},
        {"", PaintHistory::Undo, 77, 0, true, true},
        {"the door kept five states: its fifth undo reaches its second stroke", PaintHistory::Undo, 51, 0, false, true},
        {"past the last state nothing changes", PaintHistory::Undo, 51, 0, false, true},
        {"redo goes forward again", PaintHistory::Redo, 77, 0, true, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Centre(*door).r, s.door) << s.what;
        EXPECT_EQ(Centre(*hood).r, s.hood) << s.what;
        EXPECT_EQ(PaintHistory::CanUndo(), s.canUndo) << s.what;
        EXPECT_EQ(PaintHistory::CanRedo(), s.canRedo) << s.what;
    }

    Dab(*hood, Color::White());
    EXPECT_FALSE(PaintHistory::CanRedo()) << "a new stroke drops the states to redo";
    // The history spans both parts, so both must be cleared before nothing is left to undo.
    door->ClearPaint();
    hood->ClearPaint();
    EXPECT_EQ(Alpha(*door->GetTexture(), 8, 8), 0);
    EXPECT_FALSE(PaintHistory::CanUndo()) << "clearing drops the part's states";
}

TEST_F(PaintableTest, ReplacesItsPixelsWithAnImageAndWritesThemAsPng) {
    Paintable* part = Part("door");
    Texture2D image(2, 2);
    image.SetPixels32({Rgba8{255, 0, 0, 255}, Rgba8{0, 255, 0, 128}, Rgba8{0, 0, 255, 255}, Rgba8{0, 0, 0, 0}});
    part->Replace(image);
    const Texture2D& texture = *part->GetTexture();
    EXPECT_EQ(texture.GetPixels32()[0], (Rgba8{255, 0, 0, 255}));
    // Index 15 is the end of the first row and 15 * 16 the start of the last. At the corners the
    // source texels arrive unmixed, alpha 128 included.
    EXPECT_EQ(texture.GetPixels32()[15], (Rgba8{0, 255, 0, 128})) << "sampled up to the texture's size";
    EXPECT_EQ(texture.GetPixels32()[15 * 16], (Rgba8{0, 0, 255, 255}));

    // Starts at a different size, so the comparison of all pixels holds only if loading takes the
    // size from the PNG.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(part->EncodeToPNG()));
    EXPECT_EQ(decoded.GetPixels32(), texture.GetPixels32());
}

class PaintToolTest : public PaintableTest {
protected:
    void SetUp() override {
        PaintableTest::SetUp();
        SceneObject* eye = SceneObject::Create("Eye");
        eye->GetTransform()->SetPosition({0, 0, -2});
        camera = eye->Add<Camera>();
        strokes = PaintTool::StrokeEnded().Subscribe([this] { ++ended; });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so the subscription is let go before the
        // base class tears the engine down.
        strokes = {};
        PaintableTest::TearDown();
    }
    // The screen point that shows the quad's local point (x, y).
    Vector2 On(float x, float y) const {
        // Treats local as world coordinates, so it fits only a part left at the origin, unturned
        // and unscaled.
        const Vector3 s = camera->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    void Drag(Vector2 from, Vector2 to, int frames) {
        Input::MovePointer(from);
        Input::PressMouse(0);
        Engine::Tick();
        for (int i = 1; i <= frames; ++i) {
            // The cast keeps the division from truncating: with three frames the pointer stops at
            // 1/3, 2/3 and the end, where integers would give 0, 0 and 1.
            Input::MovePointer(from + (to - from) * (static_cast<float>(i) / frames));
            Engine::Tick();
        }
        Input::ReleaseMouse(0);
        // The tools see the release only when a frame runs. A drag therefore takes two ticks more
        // than its frame count.
        Engine::Tick();
    }
    Camera* camera = nullptr;
    int ended = 0;
    Subscription strokes;
};

TEST_F(PaintToolTest, AStrokePaintsAlongTheDragAndKeepsOneStatePerPart) {
    Paintable* part = Part("door");
    SceneObject* tools = SceneObject::Create("Tools");
    auto* pencil = tools->Add<PaintBrush>();
    pencil->camera = camera;
    pencil->radius = 0.05f;
    pencil->color = Color::Red();
    // The pointer is seen at x = -0.3, -0.1, 0.1 and 0.3, gaps of 0.2 against a brush 0.1 wide.
    // Texel 5 at -0.156 is out of reach of each of these points, so the tool must also paint
    // between them.
    Drag(On(-0.3f, 0), On(0.3f, 0), 3);

    const Texture2D& t = *part->GetTexture();
    for (int x = 4; x <= 11; ++x) EXPECT_EQ(Alpha(t, x, 8), 255) << "texel " << x << " on the path";
    EXPECT_EQ(Alpha(t, 8, 12), 0) << "off the path";
    EXPECT_EQ(ended, 1);
    PaintHistory::Undo();
    EXPECT_EQ(Alpha(t, 8, 8), 0) << "one undo takes the whole stroke";
    EXPECT_FALSE(PaintHistory::CanUndo());

    tools->SetActive(false);
    // Passes within the brush radius of texel (8, 12), centred at y = 0.281, so an enabled tool
    // would have painted it.
    Drag(On(-0.3f, 0.3f), On(0.3f, 0.3f), 3);
    EXPECT_EQ(Alpha(t, 8, 12), 0) << "a disabled tool paints nothing";
    EXPECT_EQ(ended, 1);
}

TEST_F(PaintToolTest, AFillCoversTheTouchedPartOncePerStroke) {
    Paintable* part = Part("door");
    auto* fill = SceneObject::Create("Fill")->Add<PaintFill>();
    fill->camera = camera;
    fill->color = Color::Red();
    fill->opacity = 0.5f;
    Drag(On(-0.3f, 0), On(0.3f, 0), 3);
    // A corner far from the drag, so the fill covers the whole part. One layer at half opacity
    // gives 128; one layer per frame would give more.
    EXPECT_EQ(Alpha(*part->GetTexture(), 0, 15), 128);
    EXPECT_EQ(ended, 1);
}

}  // namespace
