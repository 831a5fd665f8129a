/*
 * Collects UI vertices and triangle indices, and runs an object's mesh effects over them.
 * BuildMesh clears the builder, lets the graphic fill it, then passes it through each active
 * effect in turn, so an effect sees the output of those before it.
 */
#include "engine/UI/UIMeshBuilder.h"

#include "engine/SceneObject.h"

namespace engine {

void UIMeshBuilder::Clear() {
    vertices_.clear();
    indices_.clear();
}

void UIMeshBuilder::AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }

void UIMeshBuilder::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    int first = CurrentVertCount();
    for (const UIVertex& v : quad) AddVert(v);
    // The quad splits along its first-to-third diagonal: with 4 vertices present, the triangles
    // are 4,5,6 and 6,7,4.
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void UIMeshBuilder::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    for (int i : indices_) stream.push_back(vertices_[static_cast<size_t>(i)]);
}

void UIMeshBuilder::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // A trailing partial triangle is dropped: 7 vertices give 2 triangles.
    for (size_t i = 0; i + 2 < stream.size(); i += 3) {
        int first = CurrentVertCount();
        for (size_t k = 0; k < 3; ++k) AddVert(stream[i + k]);
        AddTriangle(first, first + 1, first + 2);
    }
}

UIMeshEffect::~UIMeshEffect() = default;
MeshGraphic::~MeshGraphic() = default;

void UIMeshEffect::ModifyMeshOf(const SceneObject& object, UIMeshBuilder& vh) {
    for (UIMeshEffect* effect : object.GetAll<UIMeshEffect>())
        if (effect->IsActiveAndEnabled()) effect->ModifyMesh(vh);
}

void MeshGraphic::BuildMesh(UIMeshBuilder& vh) {
    vh.Clear();
    OnPopulateMesh(vh);
    UIMeshEffect::ModifyMeshOf(*GetSceneObject(), vh);
}

}  // namespace engine
