// Renderers draw a mesh with one material per sub-mesh. A material beyond the sub-mesh count
// draws the last sub-mesh again; a missing (null) material leaves its sub-mesh undrawn.
//
// Shared materials are drawn as assigned and may be shared with other renderers. GetMaterial() and
// Materials() give this renderer its own copies: the first call copies each shared material
// (named "<name> (Instance)") and puts the copies in their place; later calls return the same
// copies until shared materials are assigned again.
#pragma once

#include <memory>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"

namespace engine {

class Renderer : public Behaviour {
public:
    std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Replaces the first material (the only one when there was none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own first material; null when it has none.
    std::shared_ptr<Material> GetMaterial();
    std::vector<std::shared_ptr<Material>> Materials();

    // The mesh this renderer draws; null when there is none.
    virtual std::shared_ptr<const Mesh> RenderedMesh() const = 0;
    // The world-space box around the drawn mesh; a zero box at the object's position without one.
    Bounds GetBounds() const;
    // The transform whose local-to-world placement the mesh is drawn with: the object's own.
    virtual const Transform* Placement() const { return GetTransform(); }

    // What the renderer adds to a glowing camera's glow mask (CameraEffects::glow); clear adds nothing.
    Color glowColor = Color::Clear();
    // The glow takes the alpha of the material's "_MainTex" picture where the mesh shows it (a decal
    // glows in its picture's shape); otherwise the whole mesh glows.
    bool glowShaped = false;

    // "materials": the shared materials.
    void SerializeFields(FieldVisitor& v) override;

    // Renderers that are enabled on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& EnabledRenderers();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> OwnMaterial(size_t index);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // materials_[i] is a copy this renderer made
};

class MeshRenderer final : public Renderer {
public:
    ENGINE_COMPONENT(MeshRenderer)
    // The shared mesh of the MeshSource on this object.
    std::shared_ptr<const Mesh> RenderedMesh() const override;
};

// The mesh of the MeshSource on this object, bound as a whole to one bone: it is drawn placed by the
// bone (its position, rotation and scale), so that moving or scaling the bone deforms what it shows.
// Without a bone it draws as a MeshRenderer.
class SkinnedMeshRenderer final : public Renderer {
public:
    ENGINE_COMPONENT(SkinnedMeshRenderer)
    // "materials" as a Renderer; "rootBone": the bone, a reference by path.
    void SerializeFields(FieldVisitor& v) override;
    std::shared_ptr<const Mesh> RenderedMesh() const override;
    const Transform* Placement() const override;

    Ref<Transform> rootBone;
};

}  // namespace engine
