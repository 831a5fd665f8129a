/*
 * Cuts the car's triangles to a decal's box and writes them into the decal's mesh. BuildDecal
 * queues a decal; the routine IBuildDecal takes each part into decal space, clips it and collects
 * it in static buffers, then lifts the vertices, writes the mesh, moves the object to its built
 * pose and starts the next decal. Buffers, planes and index table are shared by all builds, so two
 * builds must not overlap. UpdateValidObjects has to run before a build and again after the car's
 * parts change, since it lists the candidates.
 */
#include "Helper/DecalBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Helper/CarHelper.h"
#include "Helper/CoroutineHelper.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

using namespace engine;

std::vector<Vector3> DecalBuilder::bufVertices, DecalBuilder::bufNormals;
std::vector<Vector2> DecalBuilder::bufTexCoords;
std::vector<uint32_t> DecalBuilder::bufIndices;
std::vector<Ref<MeshRenderer>> DecalBuilder::allValidObjects;
std::vector<Ref<Decal>> DecalBuilder::waitingDecals;
bool DecalBuilder::building = false;
DecalPlane DecalBuilder::right, DecalBuilder::left, DecalBuilder::top, DecalBuilder::bottom, DecalBuilder::front,
    DecalBuilder::back;
std::vector<int> DecalBuilder::indice;

// The comma expression registers the hook while statics are initialised. building has to be
// cleared with the rest: left true, it would keep BuildDecal from starting anything.
const bool DecalBuilder::resetRegistered = (Engine::AddResetHook([] {
                                                ClearBuffers();
                                                allValidObjects.clear();
                                                waitingDecals.clear();
                                                building = false;
                                            }),
                                            true);

// --- polygons

Vector3 DecalPolygon::LineCast(const DecalPlane& plane, Vector3 a, Vector3 b) {
    // t is the distance from a along the unit direction: with the plane x = 0.5, a at x 0.2 and b
    // at x 1, t is 0.3. A ray parallel to the plane would divide by zero, so a comes back.
    const Vector3 direction = (b - a).Normalized();
    const float along = Vector3::Dot(plane.normal, direction);
    if (std::fabs(along) < 8 * std::numeric_limits<float>::denorm_min()) return a;
    const float t = (-Vector3::Dot(plane.normal, a) - plane.distance) / along;
    return a + direction * t;
}

DecalPolygon DecalPolygon::ClipPolygon(const DecalPolygon& polygon, const DecalPlane& plane) {
    const size_t m = polygon.vertices.size();
    std::vector<bool> inside(m);
    bool all = true;
    for (size_t i = 0; i < m; ++i) all &= (inside[i] = plane.Inside(polygon.vertices[i]));
    // An empty polygon leaves here too, before corners 0 to 2 are read below. A cut polygon is
    // either empty or keeps a corner plus at least two crossings, so it never has just one or two
    // corners.
    if (all) return polygon;

    const Vector3 c0 = polygon.vertices[0];
    Vector3 face = Vector3::Cross(polygon.vertices[1] - c0, polygon.vertices[2] - c0);
    // A sliver with almost no area has no usable direction; with a zero normal, Push leaves the
    // new corners where they are.
    face = face.Magnitude() <= 0.00001f ? Vector3::Zero() : face.Normalized();
    DecalPolygon clipped;
    for (size_t i = 0; i < m; ++i) {
        const size_t j = (i + 1) % m;
        if (inside[i]) {
            clipped.vertices.push_back(polygon.vertices[i]);
            clipped.normals.push_back(polygon.normals[i]);
        }
        // This edge crosses the plane, so the crossing point becomes a corner, in edge order: a
        // triangle with one corner cut off becomes a quad.
        if (inside[i] != inside[j]) {
            clipped.vertices.push_back(LineCast(plane, polygon.vertices[j], polygon.vertices[i]));
            clipped.normals.push_back(face);
        }
    }
    return clipped;
}

// --- decals and candidates

Decal* DecalBuilder::CreateDecal(std::shared_ptr<Texture2D> texture, std::shared_ptr<Material> material) {
    SceneObject* object = SceneObject::Create(texture ? texture->name : std::string());
    object->Add<MeshSource>();
    object->Add<MeshRenderer>();
    object->Add<MeshCollider>();
    // Decal goes on last, because its Awake looks up the MeshSource and the MeshCollider on the
    // object.
    Decal* decal = object->Add<Decal>();
    if (material) material->SetMainTexture(texture);
    object->Get<MeshRenderer>()->SetSharedMaterial(std::move(material));
    decal->texture = std::move(texture);
    return decal;
}

void DecalBuilder::UpdateValidObjects() {
    allValidObjects.clear();
    SceneObject* car = CarHelper::Car.Get();
    if (!car) return;
    const int painter = Layers::ByName("Painter");
    for (MeshRenderer* renderer : car->GetAllInChildren<MeshRenderer>())
        if (renderer->GetSceneObject()->Layer() == painter && !renderer->GetSceneObject()->Get<Decal>())
            allValidObjects.emplace_back(renderer);
}

bool DecalBuilder::Overlaps(const Bounds& a, const Bounds& b) {
    const Vector3 aMin = a.Min(), aMax = a.Max(), bMin = b.Min(), bMax = b.Max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

std::vector<Ref<SceneObject>> DecalBuilder::GetAffectedObjects(const Bounds& box) {
    std::vector<Ref<SceneObject>> affected;
    for (const auto& renderer : allValidObjects)
        if (renderer && Overlaps(renderer->GetBounds(), box)) affected.emplace_back(renderer->GetSceneObject());
    return affected;
}

// --- the build queue

void DecalBuilder::BuildDecal(Decal* decal, bool waiting) {
    // The decal under construction stays in the queue until its build ends, so asking for it again
    // meanwhile adds no second entry.
    if (std::find(waitingDecals.begin(), waitingDecals.end(), decal) == waitingDecals.end())
        waitingDecals.emplace_back(decal);
    if (!building) StartNext(waiting);
}

void DecalBuilder::StartNext(bool waiting) {
    std::erase_if(waitingDecals, [](const Ref<Decal>& decal) { return !decal; });
    if (!waitingDecals.empty()) CoroutineHelper::StartCoroutine(IBuildDecal(waitingDecals.front(), waiting));
}

Routine DecalBuilder::IBuildDecal(Ref<Decal> decal, bool waiting) {
    building = true;
    decal->affectedObjects = GetAffectedObjects(decal->bound);
    // Pose, matrix and part list are copied, since NextTarget may set a new pose while the build
    // spends frames; the object must end up where this mesh was cut.
    decal->buildPosition = decal->targetPosition;
    decal->buildAngle = decal->targetAngle;
    const Matrix4x4 worldToDecal = decal->matrix;
    const std::vector<Ref<SceneObject>> targets = decal->partials ? *decal->partials : decal->affectedObjects;
    for (const auto& target : targets) {
        if (!target) continue;
        BuildDecalForObject(worldToDecal * target->GetTransform()->LocalToWorldMatrix(), decal->bound.extents, target);
        if (waiting) {
            co_await NextFrame{};
            if (!decal) break;
        }
    }
    if (decal) {
        // Lifting waits until all parts have their texture coordinates, which are taken from the
        // position on the surface.
        Push(decal->pushDistance);
        UpdateMesh(*decal->mesh);
        if (decal->meshCollider) decal->meshCollider->SetSharedMesh(decal->mesh);
        decal->GetTransform()->SetPosition(decal->buildPosition);
        decal->GetTransform()->SetRotation(Quaternion::Euler(decal->buildAngle));
    } else {
        // The parts cut so far belong to no mesh now and would otherwise end up in the next
        // decal's.
        ClearBuffers();
    }
    // Both steps come before StartNext: a decal still queued would be picked from the front again,
    // and a later reset of the flag would hide that the next build is running.
    building = false;
    std::erase(waitingDecals, decal);
    StartNext(waiting);
}

// --- cutting one part

void DecalBuilder::BuildDecalForObject(const Matrix4x4& transform, Vector3 extents, SceneObject* part) {
    const MeshSource* source = part->Get<MeshSource>();
    if (!source || !source->sharedMesh) return;
    const Mesh& mesh = *source->sharedMesh;
    if (mesh.Vertices().empty() && mesh.SubMeshCount() > 0) {
        Debug::LogWarning("Decal: part \"" + part->Name() + "\" has no readable geometry; no decal on it");
        return;
    }
    // The table is filled anew for each part, because vertex numbers start from 0 in each mesh.
    indice.assign(mesh.Vertices().size(), -1);
    // With a half-extent of 0.5, right keeps x ≤ 0.5, and left, which tests -x - 0.5 ≤ 0, keeps x
    // ≥ -0.5.
    right = {{1, 0, 0}, -extents.x};
    left = {{-1, 0, 0}, -extents.x};
    top = {{0, 1, 0}, -extents.y};
    bottom = {{0, -1, 0}, -extents.y};
    front = {{0, 0, 1}, -extents.z};
    back = {{0, 0, -1}, -extents.z};
    const size_t start = bufVertices.size();
    CreatePolygons(mesh, transform, extents);
    GenerateTexCoords(start, extents);
}

void DecalBuilder::CreatePolygons(const Mesh& mesh, const Matrix4x4& transform, Vector3 extents) {
    const auto& vertices = mesh.Vertices();
    std::vector<Vector3> smooth;  // only for a mesh without normals
    // smooth is declared apart so that the reference to the computed normals stays valid; they are
    // also used when the mesh's normals and vertices differ in number.
    const std::vector<Vector3>& normals =
        mesh.Normals().size() == vertices.size() ? mesh.Normals() : (smooth = mesh.SmoothNormals());
    Bounds box;
    box.extents = extents;
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const auto& triangles = mesh.GetTriangles(subMesh);
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const uint32_t corners[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
            Vector3 points[3];
            int inBox = 0;
            for (int k = 0; k < 3; ++k)
                inBox += box.Contains(points[k] = transform.MultiplyPoint3x4(vertices[corners[k]]));
            // The corner count picks the way: none inside adds nothing, three inside are taken
            // unclipped with shared vertices, one or two go through the planes.
            if (inBox == 0) continue;
            if (inBox == 3) {
                for (int k = 0; k < 3; ++k) {
                    int& index = indice[corners[k]];
                    if (index == -1)
                        index = static_cast<int>(AddVertex(points[k], transform.MultiplyVector(normals[corners[k]])));
                    bufIndices.push_back(static_cast<uint32_t>(index));
                }
                continue;
            }
            DecalPolygon polygon;
            for (int k = 0; k < 3; ++k) {
                polygon.vertices.push_back(points[k]);
                polygon.normals.push_back(transform.MultiplyVector(normals[corners[k]]));
            }
            for (const DecalPlane* plane : {&right, &left, &top, &bottom, &front, &back})
                polygon = DecalPolygon::ClipPolygon(polygon, *plane);
            AddPolygon(polygon);
        }
    }
}

void DecalBuilder::AddPolygon(const DecalPolygon& polygon) {
    if (polygon.vertices.size() < 3) return;
    const uint32_t first = AddVertex(polygon.vertices[0], polygon.normals[0]);
    // A fan from the first corner, which suits a convex polygon: five corners give the triangles
    // 0-1-2, 0-2-3 and 0-3-4. Corners between two triangles are added twice, so this makes 7
    // vertices.
    for (size_t i = 1; i + 1 < polygon.vertices.size(); ++i) {
        const uint32_t b = AddVertex(polygon.vertices[i], polygon.normals[i]);
        const uint32_t c = AddVertex(polygon.vertices[i + 1], polygon.normals[i + 1]);
        bufIndices.insert(bufIndices.end(), {first, b, c});
    }
}

uint32_t DecalBuilder::AddVertex(Vector3 position, Vector3 normal) {
    bufVertices.push_back(position);
    bufNormals.push_back(normal);
    return static_cast<uint32_t>(bufVertices.size() - 1);
}

void DecalBuilder::GenerateTexCoords(size_t start, Vector3 extents) {
    // The box spans 0 to 1: with a half-extent of 0.5, x = -0.5 gives 0, 0.25 gives 0.75 and 0.5
    // gives 1.
    for (size_t i = start; i < bufVertices.size(); ++i)
        bufTexCoords.push_back({bufVertices[i].x / (2 * extents.x) + 0.5f, bufVertices[i].y / (2 * extents.y) + 0.5f});
}

// --- finishing

void DecalBuilder::Push(float distance) {
    for (size_t i = 0; i < bufVertices.size(); ++i) bufVertices[i] = bufVertices[i] + bufNormals[i] * distance;
}

void DecalBuilder::UpdateMesh(Mesh& mesh) {
    mesh.Clear();
    mesh.SetVertices(std::move(bufVertices));
    mesh.SetNormals(std::move(bufNormals));
    mesh.SetUVs(std::move(bufTexCoords));
    mesh.SetTriangles(std::move(bufIndices));
    // A moved-from vector is valid but its contents are unspecified, so the buffers are emptied
    // explicitly for the next build.
    ClearBuffers();
    mesh.RecalculateNormals();
}

void DecalBuilder::ClearBuffers() {
    bufVertices.clear();
    bufNormals.clear();
    bufTexCoords.clear();
    bufIndices.clear();
}
