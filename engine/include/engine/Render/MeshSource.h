// The mesh a MeshRenderer on the same object draws.
#pragma once

#include <memory>

#include "engine/ComponentRegistry.h"
#include "engine/Render/Mesh.h"

namespace engine {

class MeshSource final : public Component {
public:
    ENGINE_COMPONENT(MeshSource)
    void SerializeFields(FieldVisitor& v) override { v("mesh", sharedMesh); }

    // The mesh as assigned, possibly shared with other filters.
    std::shared_ptr<Mesh> sharedMesh;

    // This filter's own mesh: on first use a copy of the shared mesh replaces it (an empty mesh
    // when there is none), so that changes touch this object only.
    std::shared_ptr<Mesh> GetMesh();

    // Makes the shared meshes of root's tree (inactive objects included) readable, so that they keep
    // their geometry once drawn for what is built from it later (mesh colliders, painting). Only
    // before their first drawing: a mesh drawn unreadable has given its geometry up already.
    static void KeepGeometryUnder(const SceneObject& root);

private:
    std::shared_ptr<const Mesh> own_;  // the copy GetMesh() made, while it is still the shared mesh
};

}  // namespace engine
