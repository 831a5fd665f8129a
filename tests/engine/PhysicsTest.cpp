/*
 * Casts rays at colliders and compares the hit, its distance, normal and texture coordinate with
 * values worked out by hand. One table drives a shape at a time through a shared builder and a
 * shared cast helper, and each shape is destroyed at once so that it cannot be hit by the next
 * ray. The other tests place several objects and check what decides between them: layers,
 * activity, distance and the order of hits. The last ones follow where a mesh collider's triangles
 * come from and whether colliders survive loading from a template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Physics/Physics.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshSource.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Wide enough for expected values written with five decimals and for float rounding at distances
// of about 5.
constexpr float kNear = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
    EXPECT_NEAR(actual.z, expected.z, kNear) << what;
}

// A unit quad in the xy plane facing -z; uv (0,0) at its lower-left corner and (1,1) at its upper right.
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "quad";
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Seen from -z each triangle runs clockwise, and that is the side a ray can hit. Reversing the
    // order would turn the quad round and swap the front and back face cases.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// A scoped enum, so that its Quad does not collide with the function of the same name.
enum class Shape { Box, Sphere, Capsule, Quad };

struct Pose {
    Vector3 position;
    Vector3 euler;
    // Defaults to one because a pose that leaves it out would otherwise flatten the shape to a
    // point.
    Vector3 scale = Vector3::One();
};

// One ray against one shape. Trailing members may be left out, and a row that ends after the
// direction or the distance limit states a miss.
struct ShapeCase {
    const char* name;
    Shape shape;
    Pose pose;
    // The direction need not have length one: the slanted quad ray uses (1, 0, 1).
    Vector3 origin, direction;
    // The limit is inclusive: a box face 4.5 away is hit with a limit of 4.5 and missed with 4.4.
    float maxDistance = Physics::kNoLimit;
    // False also for rays that start inside a box, sphere or capsule, and for a quad met from
    // behind or edge-on.
    bool hits = false;
    // World units along the normalised direction. A ray at x = 0.49 meets the sphere of radius 0.5
    // at sqrt(0.25 - 0.2401) = 0.0995 before its middle, so at 4.9005. At z = -1.3 it passes 0.3
    // from the capsule's end centre, so it enters 0.4 early, at 4.6.
    float distance = 0;
    // In world space and facing the ray's origin, even for the mirrored quad, where the scale of
    // -1 reverses the winding.
    Vector3 normal;
    // Only the quad rows set it; for the other shapes the test expects zero. With scale 2 and a
    // half turn, world x 0.5 is local x -0.25, which gives u = 0.25.
    Vector2 uv;
};

class PhysicsTest : public testing_support::EngineFixture {
protected:
    // The object has no parent, so the local pose is its world pose as well.
    static Collider* Make(Shape shape, const Pose& pose = {}, const std::string& name = "shape") {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform()->SetLocalPosition(pose.position);
        object->GetTransform()->SetLocalEulerAngles(pose.euler);
        object->GetTransform()->SetLocalScale(pose.scale);
        switch (shape) {
            case Shape::Box: return object->Add<BoxCollider>();
            case Shape::Sphere: return object->Add<SphereCollider>();
            case Shape::Capsule: {
                // Along z from -1.5 to 1.5, its end spheres round (0, 0, -1) and (0, 0, 1).
                auto* capsule = object->Add<CapsuleCollider>();
                // The height counts the round ends: 3 minus two radii of 0.5 leaves 2 between the
                // centres of the end spheres.
                capsule->height = 3;
                capsule->direction = 2;
                return capsule;
            }
            case Shape::Quad: {
                auto* collider = object->Add<MeshCollider>();
                collider->SetSharedMesh(Quad());
                return collider;
            }
        }
        // Reached only for a value outside the enum, since each enumerator returns above.
        return nullptr;
    }
    static std::optional<RaycastHit> Cast(Vector3 origin, Vector3 direction, float maxDistance = Physics::kNoLimit,
                                          int mask = Physics::DefaultLayers()) {
        // Read only when the cast reports a hit. A miss becomes an empty optional, so a caller
        // cannot mistake a default hit for a real one.
        RaycastHit hit;
        if (!Physics::Raycast(Ray(origin, direction), hit, maxDistance, mask)) return std::nullopt;
        return hit;
    }
};

// A unit box and a sphere of radius 0.5 at the origin, and the quad, unless the pose moves them.
const ShapeCase kShapeCases[] = {
    {"box front", Shape::Box, {}, {0, 0, -5}, {0, 0, 1}, Physics::kNoLimit, true, 4.5f, {0, 0, -1}},
    {"box from above", Shape::Box, {}, {0, 5, 0}, {0, -1, 0}, Physics::kNoLimit, true, 4.5f, {0, 1, 0}},
    {"box miss beside", Shape::Box, {}, {2, 0, -5}, {0, 0, 1}},
    {"box behind the ray", Shape::Box, {}, {0, 0, 5}, {0, 0, 1}},
    {"box start inside", Shape::Box, {}, {0, 0, 0}, {0, 0, 1}},
    {"box grazing edge", Shape::Box, {}, {0.5f, 0, -5}, {0, 0, 1}, Physics::kNoLimit, true, 4.5f, {0, 0, -1}},
    {"box just past edge", Shape::Box, {}, {0.5001f, 0, -5}, {0, 0, 1}},
    {"box along a face's plane", Shape::Box, {}, {-5, 0.5f, 0}, {1, 0, 0}, Physics::kNoLimit, true, 4.5f, {-1, 0, 0}},
    {"box at max distance", Shape::Box, {}, {0, 0, -5}, {0, 0, 1}, 4.5f, true, 4.5f, {0, 0, -1}},
    {"box beyond max distance", Shape::Box, {}, {0, 0, -5}, {0, 0, 1}, 4.4f},
    {"box scaled", Shape::Box, {{}, {}, {2, 1, 1}}, {-5, 0, 0}, {1, 0, 0}, Physics::kNoLimit, true, 4, {-1, 0, 0}},
    {"box turned and stretched",
     Shape::Box,
     {{}, {0, 90, 0}, {3, 1, 1}},
     {0, 0, -5},
     {0, 0, 1},
     Physics::kNoLimit,
     true,
     3.5f,
     {0, 0, -1}},
    {"box turned 45 degrees",
     Shape::Box,
     {{}, {0, 45, 0}, {1, 1, 1}},
     {0.1f, 0, -5},
     {0, 0, 1},
     Physics::kNoLimit,
     true,
     5 - 0.70710678f + 0.1f,
     {0.70710678f, 0, -0.70710678f}},
    {"box moved", Shape::Box, {{3, 0, 0}}, {3, 0, -5}, {0, 0, 1}, Physics::kNoLimit, true, 4.5f, {0, 0, -1}},
    {"box flattened to nothing", Shape::Box, {{}, {}, {1, 0, 1}}, {0, 5, 0}, {0, -1, 0}},

    {"sphere front", Shape::Sphere, {}, {0, 0, -5}, {0, 0, 1}, Physics::kNoLimit, true, 4.5f, {0, 0, -1}},
    {"sphere off centre",
     Shape::Sphere,
     {},
     {0.49f, 0, -5},
     {0, 0, 1},
     Physics::kNoLimit,
     true,
     4.90050f,
     {0.98f, 0, -0.19900f}},
    {"sphere just outside", Shape::Sphere, {}, {0.51f, 0, -5}, {0, 0, 1}},
    {"sphere start inside", Shape::Sphere, {}, {0.1f, 0, 0}, {0, 0, 1}},
    {"sphere behind the ray", Shape::Sphere, {}, {0, 0, 5}, {0, 0, 1}},
    {"sphere beyond max distance", Shape::Sphere, {}, {0, 0, -5}, {0, 0, 1}, 4.4f},
    {"sphere scales with its largest axis",
     Shape::Sphere,
     {{}, {}, {1, 3, 2}},
     {0, 0, -5},
     {0, 0, 1},
     Physics::kNoLimit,
     true,
     3.5f,
     {0, 0, -1}},

    {"quad centre", Shape::Quad, {}, {0, 0, -5}, {0, 0, 1}, Physics::kNoLimit, true, 5, {0, 0, -1}, {0.5f, 0.5f}},
    {"quad lower right",
     Shape::Quad,
     {},
     {0.25f, -0.25f, -5},
     {0, 0, 1},
     Physics::kNoLimit,
     true,
     5,
     {0, 0, -1},
     {0.75f, 0.25f}},
    {"quad on the shared diagonal",
     Shape::Quad,
     {},
     {0.1f, 0.1f, -5},
     {0, 0, 1},
     Physics::kNoLimit,
     true,
     5,
     {0, 0, -1},
     {0.6f, 0.6f}},
    {"quad right edge", Shape::Quad, {}, {0.5f, 0, -5}, {0, 0, 1}, Physics::kNoLimit, true, 5, {0, 0, -1}, {1, 0.5f}},
    {"quad slanted ray",
     Shape::Quad,
     {},
     {-5, 0, -5},
     {1, 0, 1},
     Physics::kNoLimit,
     true,
     7.0710678f,
     {0, 0, -1},
     {0.5f, 0.5f}},
    {"capsule side", Shape::Capsule, {}, {-5, 0, 0.5f}, {1, 0, 0}, Physics::kNoLimit, true, 4.5f, {-1, 0, 0}},
    {"capsule end", Shape::Capsule, {}, {0, 0, -5}, {0, 0, 1}, Physics::kNoLimit, true, 3.5f, {0, 0, -1}},
    {"capsule end sphere from the side",
     Shape::Capsule,
     {},
     {-5, 0, -1.3f},
     {1, 0, 0},
     Physics::kNoLimit,
     true,
     4.6f,
     {-0.8f, 0, -0.6f}},
    {"capsule scaled",
     Shape::Capsule,
     {{}, {}, {2, 2, 2}},
     {-5, 0, 0},
     {1, 0, 0},
     Physics::kNoLimit,
     true,
     4,
     {-1, 0, 0}},
    {"capsule along its axis beside it", Shape::Capsule, {}, {0.6f, 0, -5}, {0, 0, 1}},
    {"capsule from inside", Shape::Capsule, {}, {0, 0, 0.5f}, {1, 0, 0}},
    {"capsule behind the ray", Shape::Capsule, {}, {-5, 0, 0}, {-1, 0, 0}},
    {"quad beside", Shape::Quad, {}, {0.6f, 0, -5}, {0, 0, 1}},
    {"quad back face", Shape::Quad, {}, {0, 0, 5}, {0, 0, -1}},
    {"quad edge-on", Shape::Quad, {}, {-5, 0, 0}, {1, 0, 0}},
    {"quad beyond max distance", Shape::Quad, {}, {0, 0, -5}, {0, 0, 1}, 4.9f},
    {"quad turned and scaled",
     Shape::Quad,
     {{0, 0, 1}, {0, 180, 0}, {2, 2, 1}},
     {0.5f, 0, 6},
     {0, 0, -1},
     Physics::kNoLimit,
     true,
     5,
     {0, 0, 1},
     {0.25f, 0.5f}},
    {"quad mirrored",
     Shape::Quad,
     {{}, {}, {-1, 1, 1}},
     {0.25f, 0, -5},
     {0, 0, 1},
     Physics::kNoLimit,
     true,
     5,
     {0, 0, -1},
     {0.25f, 0.5f}},
};

TEST_F(PhysicsTest, RayAgainstEachShape) {
    for (const ShapeCase& c : kShapeCases) {
        Collider* collider = Make(c.shape, c.pose, c.name);
        std::optional<RaycastHit> hit = Cast(c.origin, c.direction, c.maxDistance);
        // Stops the test when hit and miss are mixed up, as the rest of the row would then have
        // nothing to compare.
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (hit) {
            EXPECT_EQ(hit->collider, collider) << c.name;
            EXPECT_NEAR(hit->distance, c.distance, kNear) << c.name;
            // The point is derived from the distance rather than listed in the table, which also
            // checks that distance is measured along the normalised direction.
            ExpectNear(hit->point, c.origin + c.direction.Normalized() * c.distance, std::string(c.name) + " point");
            ExpectNear(hit->normal, c.normal, std::string(c.name) + " normal");
            EXPECT_NEAR(hit->textureCoord.x, c.uv.x, kNear) << c.name;
            EXPECT_NEAR(hit->textureCoord.y, c.uv.y, kNear) << c.name;
        }
        // Immediate, because no frame runs in this loop: with a deferred destroy, all earlier
        // shapes would still stand in the way of the next ray.
        Object::DestroyNow(collider->GetSceneObject());
    }
}

TEST_F(PhysicsTest, ChildOfTurnedParentFollowsIt) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform()->SetLocalPosition({0, 2, 0});
    // A quarter turn about y carries the local z axis onto world x. The child lands at (1, 2, 0)
    // and its sphere's centre at (2, 2, 0), right ahead of the ray, which meets it 0.5 early at
    // 4.5.
    parent->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    child->GetTransform()->SetLocalPosition({0, 0, 1});  // one forward of the parent: +x in the world
    auto* sphere = child->Add<SphereCollider>();
    sphere->center = {0, 0, 1};  // one further along the same axis
    std::optional<RaycastHit> hit = Cast({2, 2, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, kNear);
    ExpectNear(hit->point, {2, 2, -0.5f}, "point");
}

// The water box stands in front of the ignored one, so the second can be the nearest hit only if
// the mask leaves the first out.
TEST_F(PhysicsTest, LayerMaskPicksLayers) {
    Collider* water = Make(Shape::Box, {{0, 0, 0}}, "water");
    water->GetSceneObject()->SetLayer(Layers::ByName("Water"));
    Collider* ignored = Make(Shape::Box, {{0, 0, 2}}, "ignored");
    ignored->GetSceneObject()->SetLayer(Layers::ByName("Ignore Raycast"));

    struct Case {
        const char* name;
        int mask;
        // Null when the mask picks neither box, as with Default, a layer on which no collider
        // stands here.
        Collider* nearest;
    };
    const Case cases[] = {
        {"default mask skips Ignore Raycast", Physics::DefaultLayers(), water},
        {"water only", Layers::Mask({"Water"}), water},
        {"Default only", Layers::Mask({"Default"}), nullptr},
        {"Ignore Raycast asked for", Layers::Mask({"Ignore Raycast"}), ignored},
        {"nothing", 0, nullptr},
    };
    for (const Case& c : cases) {
        std::optional<RaycastHit> hit = Cast({0, 0, -5}, {0, 0, 1}, Physics::kNoLimit, c.mask);
        EXPECT_EQ(hit ? hit->collider : nullptr, c.nearest) << c.name;
    }
    // A mask of -1 has every bit set, so it includes the Ignore Raycast layer that the default
    // mask leaves out.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, -5}, {0, 0, 1}), Physics::kNoLimit, -1).size(), 2u);
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersAreNotHit) {
    SceneObject* parent = SceneObject::Create("parent");
    Collider* box = Make(Shape::Box);
    // Makes the box depend on two objects' activity besides its own switch; any one of the three
    // being off must hide it.
    box->GetTransform()->SetParent(parent->GetTransform());
    struct Case {
        const char* name;
        bool parentActive, selfActive, enabled, hits;
    };
    // The last row turns everything on again, which shows that a collider comes back after being
    // hidden. It also leaves the box open to hits for the check after the loop.
    const Case cases[] = {
        {"all on", true, true, true, true},
        {"object inactive", true, false, true, false},
        {"parent inactive", false, true, true, false},
        {"collider disabled", true, true, false, false},
        {"all on again", true, true, true, true},
    };
    for (const Case& c : cases) {
        parent->SetActive(c.parentActive);
        box->GetSceneObject()->SetActive(c.selfActive);
        box->SetEnabled(c.enabled);
        EXPECT_EQ(Cast({0, 0, -5}, {0, 0, 1}).has_value(), c.hits) << c.name;
    }
    // No frame runs before the next cast, so the collider must be gone from the physics at once.
    Object::DestroyNow(box->GetSceneObject());
    EXPECT_FALSE(Cast({0, 0, -5}, {0, 0, 1})) << "destroyed";
}

TEST_F(PhysicsTest, RaycastAllGivesEveryHitNearestFirst) {
    // Made far to near, so that the order cannot come from the order of creation.
    Collider* far = Make(Shape::Box, {{0, 0, 6}}, "far");
    Collider* quad = Make(Shape::Quad, {{0, 0, 4}}, "quad");
    Collider* sphere = Make(Shape::Sphere, {{0, 0, 2}}, "sphere");
    // Spans x from 2.5 to 3.5, so the ray along x = 0 passes it by and it must not turn up in any
    // list.
    Make(Shape::Box, {{3, 0, 4}}, "beside");
    const Ray ray({0, 0, -5}, {0, 0, 1});

    struct Case {
        const char* name;
        float maxDistance;
        std::vector<Collider*> order;
    };
    // The front faces lie at 6.5 for the sphere, 9 for the quad and 10.5 for the far box. The
    // limit of 9 ends exactly on the quad, which still counts, and 6 falls short of the sphere.
    const Case cases[] = {
        {"no limit", Physics::kNoLimit, {sphere, quad, far}},
        {"up to the quad", 9.0f, {sphere, quad}},
        {"short of everything", 6.0f, {}},
    };
    for (const Case& c : cases) {
        std::vector<Collider*> order;
        float last = 0;
        for (const RaycastHit& hit : Physics::RaycastAll(ray, c.maxDistance)) {
            order.push_back(hit.collider);
            EXPECT_GE(hit.distance, last) << c.name;
            last = hit.distance;
        }
        EXPECT_EQ(order, c.order) << c.name;
        RaycastHit nearest;
        // The single cast must agree with the list: a hit exactly when the list has one, and then
        // its first entry.
        ASSERT_EQ(Physics::Raycast(ray, nearest, c.maxDistance), !c.order.empty()) << c.name;
        if (!c.order.empty()) {
            EXPECT_EQ(nearest.collider, c.order.front()) << c.name;
        }
    }
}

TEST_F(PhysicsTest, MeshColliderNearestTriangleOfSeveral) {
    // Two quads in one mesh, one behind the other, in separate sub-meshes; the far one listed first.
    auto mesh = std::make_shared<Mesh>();
    // Vertices 0 to 2 form a triangle at z = 2, vertices 3 to 5 one at z = 1. Both cover the ray's
    // point (-0.5, 0.5).
    mesh->SetVertices({{-1, -1, 2}, {-1, 1, 2}, {1, 1, 2}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}});
    // One constant value per triangle, so the coordinate of a hit tells which of them was met.
    mesh->SetUVs({{0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}});
    mesh->SetTriangles({0, 1, 2}, 0);
    // The indices count through the shared vertex list and do not start again for the second
    // sub-mesh.
    mesh->SetTriangles({3, 4, 5}, 1);
    auto* collider = SceneObject::Create("two")->Add<MeshCollider>();
    collider->SetSharedMesh(mesh);
    EXPECT_EQ(collider->TriangleCount(), 2);
    std::optional<RaycastHit> hit = Cast({-0.5f, 0.5f, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // From z = -5 to the nearer triangle at z = 1. Taking the first triangle listed would give 7
    // and a coordinate of 0.
    EXPECT_NEAR(hit->distance, 6, kNear);
    EXPECT_NEAR(hit->textureCoord.x, 1, kNear);
}

// A mesh that is not readable gives up its geometry after upload; the collider keeps its own copy.
TEST_F(PhysicsTest, MeshColliderOutlivesReleasedGeometry) {
    std::shared_ptr<Mesh> mesh = Quad();
    mesh->SetReadable(false);
    SceneObject* object = SceneObject::Create("body");
    object->Add<MeshSource>()->sharedMesh = mesh;
    auto* collider = object->Add<MeshCollider>();  // takes the MeshSource's mesh when it awakes
    EXPECT_EQ(collider->SharedMesh(), mesh);
    mesh->ReleaseGeometry();
    // Confirms that the mesh is really empty, since otherwise the hit below would prove nothing
    // about the collider's own copy.
    ASSERT_TRUE(mesh->Vertices().empty());
    std::optional<RaycastHit> hit = Cast({0.25f, 0.25f, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // A quarter to the right of the centre, 0.25 + 0.5 = 0.75, so texture coordinates have to be
    // kept along with the positions.
    EXPECT_NEAR(hit->textureCoord.x, 0.75f, kNear);
    EXPECT_NEAR(hit->textureCoord.y, 0.75f, kNear);

    // Built only after the release, a collider has nothing to hit.
    collider->SetSharedMesh(mesh);
    EXPECT_EQ(collider->TriangleCount(), 0);
    EXPECT_FALSE(Cast({0.25f, 0.25f, -5}, {0, 0, 1}));
}

TEST_F(PhysicsTest, MeshColliderTakesAMeshSourceSetAfterIt) {
    SceneObject* object = SceneObject::Create("late");
    auto* source = object->Add<MeshSource>();
    auto* collider = object->Add<MeshCollider>();
    // The source has no mesh yet. Casting here matters: a collider that settled on being empty at
    // its first cast would fail the next check.
    EXPECT_FALSE(Cast({0, 0, -5}, {0, 0, 1}));
    // Nothing is called on the collider after this, so it must pick up the new mesh by itself.
    source->sharedMesh = Quad();
    std::optional<RaycastHit> hit = Cast({0, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, collider);
}

TEST_F(PhysicsTest, TemplatesCarryColliders) {
    // The Body entry names a MeshCollider with no mesh, which must still load and create the
    // component. The Wheel's position is relative to the car.
    auto source = Template::Parse(
        R"({"name": "Car", "components": [{"type": "BoxCollider", "center": [0, 0, 1], "size": [2, 2, 4]}],
        "children": [{"name": "Wheel", "transform": {"position": [5, 0, 0]},
                      "components": [{"type": "SphereCollider", "center": [0, 1, 0], "radius": 2}]},
                     {"name": "Body", "components": [{"type": "MeshCollider"}]}]})",
        "Car");
    ASSERT_TRUE(source);
    SceneObject* car = Instantiate(**source);
    ASSERT_NE(car->Get<BoxCollider>(), nullptr);
    ASSERT_NE(car->GetTransform()->Find("Body")->GetSceneObject()->Get<MeshCollider>(), nullptr);
    std::optional<RaycastHit> box = Cast({0, 0, -5}, {0, 0, 1});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->collider, car->Get<BoxCollider>());
    // The box is centred at z = 1 and 4 long, so it begins at z = -1, which is 4 from the origin
    // of the ray.
    EXPECT_NEAR(box->distance, 4, kNear);
    std::optional<RaycastHit> wheel = Cast({5, 1, -5}, {0, 0, 1});
    ASSERT_TRUE(wheel);
    // The wheel's sphere has its centre at (5, 1, 0): the child's offset plus the collider's own.
    // A radius of 2 brings its surface to z = -2, 3 from the start.
    EXPECT_NEAR(wheel->distance, 3, kNear);
}

}  // namespace
