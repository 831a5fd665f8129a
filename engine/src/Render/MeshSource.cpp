#include "engine/Render/MeshSource.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshSource)

std::shared_ptr<Mesh> MeshSource::mesh() {
    if (!sharedMesh || sharedMesh != own_) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        own_ = sharedMesh;
    }
    return sharedMesh;
}

}  // namespace engine
