#include "engine/Render/MeshSource.h"

#include "engine/SceneObject.h"
#include "engine/Render/Mesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshSource)

std::shared_ptr<Mesh> MeshSource::GetMesh() {
    if (!sharedMesh || sharedMesh != own_) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        own_ = sharedMesh;
    }
    return sharedMesh;
}

void MeshSource::KeepGeometryUnder(const SceneObject& root) {
    for (MeshSource* source : root.GetAllInChildren<MeshSource>(Inactive::Included))
        if (source->sharedMesh) source->sharedMesh->SetReadable(true);
}

}  // namespace engine
