/*
 * Keeps the materials, bounds and enabled list of renderer components. Materials sit in slots with
 * a parallel owned flag: the shared setters clear it, and the instance getters clone a shared
 * material on first access and set it. World bounds come from two virtual answers, the mesh and
 * the transform that places it, which the mesh and skinned renderers supply in their own ways.
 */
#include "engine/Render/Renderer.h"

#include <algorithm>

#include "TransformMatrix.h"
#include "engine/SceneObject.h"
#include "engine/Render/MeshSource.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)
ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer)

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        owned_.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

// The visitor works on a copy, and the setter runs only if the list really changed; otherwise a
// visitor that merely reads would clear the owned flags.
void Renderer::SerializeFields(FieldVisitor& v) {
    std::vector<std::shared_ptr<Material>> materials = materials_;
    v("materials", materials);
    if (materials != materials_) SetSharedMaterials(std::move(materials));
}

// Clones a shared material once; later calls return the same instance. An empty slot stays null.
// The index must be below the number of materials.
std::shared_ptr<Material> Renderer::OwnMaterial(size_t index) {
    std::shared_ptr<Material>& slot = materials_[index];
    if (slot && !owned_[index]) {
        slot = std::make_shared<Material>(*slot);
        slot->name += " (Instance)";
    }
    owned_[index] = true;
    return slot;
}

std::shared_ptr<Material> Renderer::GetMaterial() { return materials_.empty() ? nullptr : OwnMaterial(0); }

std::vector<std::shared_ptr<Material>> Renderer::Materials() {
    for (size_t i = 0; i < materials_.size(); ++i) OwnMaterial(i);
    return materials_;
}

Bounds Renderer::GetBounds() const {
    std::shared_ptr<const Mesh> mesh = RenderedMesh();
    // Without a mesh the bounds shrink to a point at the transform.
    if (!mesh) return Bounds(GetTransform()->Position(), Vector3::Zero());
    Matrix4x4 world = LocalToWorldMatrix(*Placement());
    Vector3 lo = mesh->GetBounds().Min(), hi = mesh->GetBounds().Max();
    Bounds box(world.MultiplyPoint3x4(lo), Vector3::Zero());
    // Bits of corner pick the high or low side per axis: 5 (binary 101) takes hi.x, lo.y, hi.z.
    // Corner 0 already seeded the box.
    for (int corner = 1; corner < 8; ++corner)
        box.Encapsulate(
            world.MultiplyPoint3x4({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
    return box;
}

const std::vector<Renderer*>& Renderer::EnabledRenderers() { return Registry(); }
void Renderer::OnEnable() { Registry().push_back(this); }
void Renderer::OnDisable() { std::erase(Registry(), this); }

std::shared_ptr<const Mesh> MeshRenderer::RenderedMesh() const {
    auto* filter = Get<MeshSource>();
    return filter ? filter->sharedMesh : nullptr;
}

void SkinnedMeshRenderer::SerializeFields(FieldVisitor& v) {
    Renderer::SerializeFields(v);
    v("rootBone", rootBone);
}

std::shared_ptr<const Mesh> SkinnedMeshRenderer::RenderedMesh() const {
    auto* filter = Get<MeshSource>();
    return filter ? filter->sharedMesh : nullptr;
}

// A live root bone places the mesh instead of the renderer's own transform, which also moves
// GetBounds.
const Transform* SkinnedMeshRenderer::Placement() const {
    const Transform* bone = rootBone.Get();
    return bone ? bone : GetTransform();
}

}  // namespace engine
