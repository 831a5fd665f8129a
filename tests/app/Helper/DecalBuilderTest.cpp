/*
 * Checks how DecalBuilder cuts the geometry of car parts into a decal's mesh, and how DecalHelper
 * re-cuts decals after a part is swapped. The fixture makes a car, hangs flat parts on it and
 * places decals in front; Build then runs a frame, refreshes the builder's parts, sets the decal's
 * next pose and asks for the mesh. Parts must therefore exist before Build is called. A build that
 * does not wait can be read straight away, while a waiting one needs further frames. The car, the
 * building flag, the waiting queue and the decal slots are static state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Helper/CarHelper.h"
#include "Helper/DecalBuilder.h"
#include "Helper/DecalHelper.h"
#include "engine/Debug.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A car of flat parts facing +z (towards the projector looking along -z), on the decal layer.
class DecalBuilderTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Part hangs its objects on this car, so it has to exist before the first part is made.
        CarHelper::Car = SceneObject::Create("car");
    }

    // A part whose triangles are given in world space (the part sits at the origin).
    SceneObject* Part(const std::string& name, std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
        SceneObject* part = SceneObject::Create(name, CarHelper::Car->GetTransform());
        part->SetLayer(Layers::ByName("Painter"));
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(triangles));
        // One +z normal per vertex, whatever the winding of the triangles. The test of cut
        // triangles relies on it when it expects the plane z = 0 to be lifted to z = 0.002.
        mesh->SetNormals(std::vector<Vector3>(mesh->Vertices().size(), Vector3{0, 0, 1}));
        part->Add<MeshSource>()->sharedMesh = mesh;
        part->Add<MeshRenderer>();
        return part;
    }
    // A 0.6 × 0.6 square at z = 0 around (cx, cy), two triangles sharing a diagonal.
    SceneObject* Square(const std::string& name, float cx, float cy) {
        const float h = 0.3f;
        return Part(name, {{cx - h, cy - h, 0}, {cx + h, cy - h, 0}, {cx + h, cy + h, 0}, {cx - h, cy + h, 0}},
                    {0, 1, 2, 0, 2, 3});
    }
    // A built vertex (in the decal's space) in the world.
    static Vector3 World(const Decal* decal, Vector3 vertex) { return decal->GetTransform()->TransformPoint(vertex); }
    // A decal 1 × 1 × 1 (a square picture) at `position`, projecting along -z.
    static Decal* MakeDecal(Vector3 position, int width = 64, int height = 64) {
        Decal* decal = DecalBuilder::CreateDecal(std::make_shared<Texture2D>(width, height), nullptr);
        decal->GetTransform()->SetPosition(position);
        return decal;
    }
    void Build(Decal* decal, Vector3 position, bool waiting = false) {
        Frames(1);  // starts the component
        DecalBuilder::UpdateValidObjects();
        // This sets the pose to build at, not the transform, which follows once the mesh is done.
        decal->NextTarget(position, {0, 0, -1}, 0);
        DecalBuilder::BuildDecal(decal, waiting);
    }
};

// The longer side of the picture keeps the half-size 0.5 and the other shrinks with the ratio: 200
// × 100 gives 0.5 and 0.5 * 100 / 200 = 0.25. The depth stays at 0.5 in each case.
TEST_F(DecalBuilderTest, TheBoxKeepsThePicturesProportionsWithinItsSize) {
    struct Case {
        int width, height;
        Vector3 extents;
    };
    for (const Case& c : {Case{200, 100, {0.5f, 0.25f, 0.5f}}, Case{100, 200, {0.25f, 0.5f, 0.5f}},
                          Case{100, 100, {0.5f, 0.5f, 0.5f}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Decal* decal = MakeDecal({1, 2, 3}, c.width, c.height);
        decal->UpdateBounds();
        EXPECT_EQ(decal->bound.extents, c.extents);
        EXPECT_EQ(decal->bound.center, (Vector3{1, 2, 3}));
    }
}

TEST_F(DecalBuilderTest, WholeTrianglesShareTheirVerticesAndTakeUvFromTheBox) {
    // A 0.4 square well inside the 1 × 1 box.
    Square("body", 0.1f, 0);
    // With a half-depth of 0.5 the box covers z from -0.2 to 0.8, so the plane z = 0 lies within
    // it. The square spans x from -0.2 to 0.4 and y from -0.3 to 0.3, so neither triangle is cut.
    Decal* decal = MakeDecal({0, 0, 0.3f});
    Build(decal, {0, 0, 0.3f});

    const Mesh& mesh = *decal->mesh;
    ASSERT_EQ(mesh.Vertices().size(), 4u) << "whole triangles share the four corners";
    EXPECT_EQ(mesh.GetTriangles(0).size(), 6u);
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 local = mesh.Vertices()[i];
        // Local coordinates from -0.5 to 0.5 map to 0 to 1. The corner at world x = 0.4 has local
        // x = -0.4 and so u = 0.1; the one at world x = -0.2 has u = 0.7.
        EXPECT_NEAR(mesh.Uv()[i].x, local.x + 0.5f, 1e-5);
        EXPECT_NEAR(mesh.Uv()[i].y, local.y + 0.5f, 1e-5);
        // Projecting along -z, the picture's right runs along the world's -x.
        EXPECT_NEAR(World(decal, local).x, -local.x, 1e-5);
    }
}

TEST_F(DecalBuilderTest, TrianglesCutByTheBoxStayInsideItAndTrianglesWithNoCornerInItAreLeft) {
    struct Case {
        const char* name;
        Vector3 a, b, c;
        bool built;
    };
    // The box reaches 0.5 to each side in x and y. The last triangle does overlap it, from y =
    // -0.1 upwards, but all three of its corners lie outside, and a corner in the box is what
    // makes a triangle count.
    const Case cases[] = {
        {"one corner inside", {0, 0, 0}, {3, 0, 0}, {0, 3, 0}, true},
        {"two corners inside", {-0.1f, 0.1f, 0}, {0.1f, 0.1f, 0}, {0, 3, 0}, true},
        {"straddling with no corner inside", {-3, -0.1f, 0}, {3, -0.1f, 0}, {0, 3, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* part = Part("body", {c.a, c.b, c.c}, {0, 1, 2});
        Decal* decal = MakeDecal({0, 0, 0.3f});
        Build(decal, {0, 0, 0.3f});
        std::vector<Vector3> vertices;
        // Copied out in world space first, because the decal and its transform are destroyed
        // before the checks.
        for (const Vector3& v : decal->mesh->Vertices()) vertices.push_back(World(decal, v));
        // Both go before the checks, so that neither the early continue nor a failed ASSERT leaves
        // this case's part on the car for the next one.
        Object::DestroyNow(part);
        Object::DestroyNow(decal->GetSceneObject());
        if (!c.built) {
            EXPECT_TRUE(vertices.empty());
            continue;
        }
        ASSERT_GE(vertices.size(), 3u);
        // Six planes add at most one corner each to a triangle, giving 9 corners, which fan out
        // into 7 triangles of 3 unshared vertices.
        EXPECT_LE(vertices.size(), 3u * 7u);
        for (const Vector3& v : vertices) {
            EXPECT_LE(std::fabs(v.x), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(v.y), 0.5f + 1e-5f);
            EXPECT_NEAR(v.z, 0.002f, 1e-6) << "lifted along the surface normal";
        }
    }
}

TEST_F(DecalBuilderTest, APartLimitedDecalLeavesOtherPartsInTheBoxBare) {
    SceneObject* door = Square("door", 0.35f, 0);
    Square("fender", -0.35f, 0);
    Decal* decal = MakeDecal({0, 0, 0.3f});
    // The door spans x from 0.05 to 0.65 and the fender from -0.65 to -0.05, so the box reaches
    // both. The null entry checks that a dead reference in the list is tolerated.
    decal->partials = std::vector<Ref<SceneObject>>{Ref<SceneObject>(door), nullptr};
    Build(decal, {0, 0, 0.3f});

    // Both parts count as affected, even though the limit lets just the door give geometry.
    EXPECT_EQ(decal->affectedObjects.size(), 2u);
    ASSERT_FALSE(decal->mesh->Vertices().empty());
    for (const Vector3& v : decal->mesh->Vertices()) EXPECT_GE(World(decal, v).x, 0) << "nothing on the fender";
}

TEST_F(DecalBuilderTest, RequestsDuringABuildAreDroppedAndTheDecalMovesWhenItsMeshIsDone) {
    Square("door", 0, 0);
    Square("fender", 3, 0);
    Decal* decal = MakeDecal({0, 0, 0.3f});
    decal->size = {4, 4, 1};
    // A waiting build is still running when this returns, which the next two checks depend on.
    Build(decal, {0.5f, 0, 0.3f}, true);
    ASSERT_TRUE(DecalBuilder::building);
    EXPECT_EQ(decal->GetTransform()->Position(), (Vector3{0, 0, 0.3f})) << "stays until the mesh is ready";
    // NextTarget changes the wanted pose, but the request after it is dropped because this decal
    // is still being built. The running build must keep the pose it began with, x = 0.5, and not
    // pick up x = 1 halfway.
    decal->NextTarget({1, 0, 0.3f}, {0, 0, -1}, 0);
    DecalBuilder::BuildDecal(decal, true);
    Frames(4);

    EXPECT_FALSE(DecalBuilder::building);
    EXPECT_TRUE(DecalBuilder::waitingDecals.empty());
    EXPECT_EQ(decal->buildPosition, (Vector3{0.5f, 0, 0.3f})) << "the later pose waits for the next request";
    EXPECT_NEAR(decal->GetTransform()->Position().x, 0.5f, 1e-5);
}

TEST_F(DecalBuilderTest, ADecalDestroyedDuringItsBuildLetsTheNextOneBuild) {
    Square("door", 0, 0);
    Square("fender", 3, 0);
    Decal* first = MakeDecal({0, 0, 0.3f});
    // The box now reaches 4 to each side and takes in the fender at x = 3 as well, so the build
    // has two parts to work through.
    first->size = {8, 8, 1};
    // Made before Build, so that the frame run there starts this component too.
    Decal* second = MakeDecal({0, 0, 0.3f});
    Build(first, {0, 0, 0.3f}, true);
    second->NextTarget({0, 0, 0.3f}, {0, 0, -1}, 0);
    DecalBuilder::BuildDecal(second, true);
    // The first decal dies while its build holds the shared building flag. If the flag stayed set,
    // the second decal's request would never be served.
    Object::DestroyNow(first->GetSceneObject());
    Frames(4);

    EXPECT_FALSE(DecalBuilder::building);
    EXPECT_FALSE(second->mesh->Vertices().empty());
}

TEST_F(DecalBuilderTest, APartWithoutReadableGeometryIsReportedAndTheOthersStillTakeTheDecal) {
    SceneObject* sealed = Square("sealed", -0.35f, 0);
    sealed->Get<MeshSource>()->sharedMesh->SetReadable(false);
    // With its geometry released the part still lies in the box, from x = -0.65 to -0.05, but has
    // no triangles to cut.
    sealed->Get<MeshSource>()->sharedMesh->ReleaseGeometry();
    Square("door", 0.35f, 0);
    std::vector<std::string> warnings;
    const Subscription listening = Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type == LogType::Warning) warnings.push_back(message);
    });
    Decal* decal = MakeDecal({0, 0, 0.3f});
    Build(decal, {0, 0, 0.3f});

    // One warning for the one unreadable part; the door must not add another.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("sealed"), std::string::npos);
    EXPECT_FALSE(decal->mesh->Vertices().empty());
}

TEST_F(DecalBuilderTest, AKitSwapReCutsOnlyTheDecalsThatTouchedTheReplacedPart) {
    SceneObject* door = Square("door", 0, 0);
    Square("fender", 3, 0);
    // Each box is 1 wide, so this one ends at x = 0.5 and the other starts at 2.5: each decal
    // touches exactly one part.
    Decal* onDoor = MakeDecal({0, 0, 0.3f});
    Decal* onFender = MakeDecal({3, 0, 0.3f});
    Build(onDoor, {0, 0, 0.3f});
    Build(onFender, {3, 0, 0.3f});
    // Two slots per layer, the second for the twin; the nulls are layers without one and must be
    // skipped.
    DecalHelper::DecalBehaviours = {onDoor, nullptr, onFender, nullptr};
    // The baseline that would reveal a re-cut of the fender's decal, even one that gave the same
    // vertices.
    const uint64_t fenderMesh = onFender->mesh->UpdateCount();

    // The old part is reported while it is still active and listed in the decal's affected
    // objects. The replacement is then in place before the rebuild, which has to find it without a
    // call to UpdateValidObjects here.
    DecalHelper::CheckForModify(door);
    door->SetActive(false);
    SceneObject* kitDoor = Square("door_kit", 0.1f, 0);
    DecalHelper::ReBuildDecal();
    Frames(3);

    ASSERT_EQ(onDoor->affectedObjects.size(), 1u);
    EXPECT_EQ(onDoor->affectedObjects[0], kitDoor);
    EXPECT_FALSE(onDoor->mesh->Vertices().empty());
    EXPECT_EQ(onFender->mesh->UpdateCount(), fenderMesh) << "decals elsewhere are left alone";
    EXPECT_TRUE(DecalHelper::readyToModifyTheDecals.empty());
}

}  // namespace
