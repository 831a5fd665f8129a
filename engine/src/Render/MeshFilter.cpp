#include "engine/Render/MeshFilter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter)

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!sharedMesh || sharedMesh != own_) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        own_ = sharedMesh;
    }
    return sharedMesh;
}

}  // namespace engine
