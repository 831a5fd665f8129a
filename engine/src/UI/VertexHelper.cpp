/*
 * Holds an indexed UI mesh that a graphic fills and mesh effects rewrite. BuildMesh starts from an
 * empty mesh, calls OnPopulateMesh, then hands the result to each enabled effect on the same
 * object; an effect can unpack it to a plain triangle list and load it back.
 */
#include "engine/UI/VertexHelper.h"

#include "engine/GameObject.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    int first = currentVertCount();
    for (const UIVertex& v : quad) AddVert(v);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    // Shared vertices are repeated per index, so a quad's 4 vertices come out as 6.
    for (int i : indices_) stream.push_back(vertices_[static_cast<size_t>(i)]);
}

// Appends without clearing, so a caller replacing the mesh calls Clear first.
void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    for (size_t i = 0; i + 2 < stream.size(); i += 3) {
        int first = currentVertCount();
        for (size_t k = 0; k < 3; ++k) AddVert(stream[i + k]);
        AddTriangle(first, first + 1, first + 2);
    }
}

BaseMeshEffect::~BaseMeshEffect() = default;
MeshGraphic::~MeshGraphic() = default;

void BaseMeshEffect::ModifyMeshOf(const GameObject& object, VertexHelper& vh) {
    for (BaseMeshEffect* effect : object.GetComponents<BaseMeshEffect>())
        if (effect->IsActiveAndEnabled()) effect->ModifyMesh(vh);
}

void MeshGraphic::BuildMesh(VertexHelper& vh) {
    vh.Clear();
    OnPopulateMesh(vh);
    BaseMeshEffect::ModifyMeshOf(*gameObject(), vh);
}

}  // namespace engine
