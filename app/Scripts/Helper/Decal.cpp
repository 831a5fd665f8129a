/*
 * Keeps a decal's projection box and the pose its next build will use. NextTarget fills the target
 * pose, the box and the matrix that DecalBuilder reads, so it has to run before a build is
 * requested; the builder then moves the object there. Awake readies the mesh that the builder
 * writes into.
 */
#include "Helper/Decal.h"

#include "engine/Physics/Collider.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Texture.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Decal)

void Decal::UpdateBounds() {
    // Height over width: a 512 by 256 picture gives 0.5, so a size of 1 by 1 yields half-extents
    // of 0.5 and 0.25.
    const float a = static_cast<float>(texture->Height()) / static_cast<float>(texture->Width());
    const Vector3 extents{(a > 1 ? size.x / a : size.x) / 2, (a > 1 ? size.y : size.y * a) / 2, size.z / 2};
    bound.center = GetTransform()->Position();
    bound.extents = extents;
}

void Decal::NextTarget(Vector3 position, Vector3 forward, float angle) {
    Transform* transform = GetTransform();
    const Vector3 oldPosition = transform->Position();
    const Quaternion oldRotation = transform->Rotation();

    // The object takes the target pose only for a moment, because the box and the matrix are read
    // from its transform. It is turned to face forward, then spun about that axis.
    transform->SetPosition(position);
    transform->SetRotation(Quaternion::AngleAxis(angle, forward) * Quaternion::LookRotation(forward));
    rotateAngle = angle;
    targetPosition = position;
    targetAngle = transform->Rotation().EulerAngles();
    targetForward = forward;
    ResetBounds();
    matrix = transform->WorldToLocalMatrix();

    transform->SetPosition(oldPosition);
    transform->SetRotation(oldRotation);
}

// The mesh is taken at once, so that a build requested in the frame the decal is made has its mesh.
void Decal::Awake() {
    auto* source = GetSceneObject()->Get<MeshSource>();
    mesh = source ? source->GetMesh() : std::make_shared<Mesh>();
    mesh->name = "DecalMesh";
    if (meshCollider = GetSceneObject()->Get<MeshCollider>(); meshCollider) meshCollider->SetSharedMesh(mesh);
}

void Decal::Start() { ResetBounds(); }

void Decal::ResetBounds() {
    if (texture)
        UpdateBounds();
    else
        bound = Bounds(GetTransform()->Position(), size);
}
