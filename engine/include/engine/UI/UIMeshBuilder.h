// The mesh of a UI element as it is built: vertices and triangles, and the mesh effects that change
// it. A MeshGraphic fills a UIMeshBuilder (OnPopulateMesh) and then hands it to every enabled mesh
// effect on its object, in component order (BuildMesh); the renderer draws the result. A Text's mesh
// goes through its object's effects the same way: one quad per drawn glyph, line by line, each line
// from left to right, coloured in the text's colour, with uv0 in the glyph atlas.
#pragma once

#include <vector>

#include "engine/UI/Graphic.h"

namespace engine {

struct UIVertex {
    Vector3 position;  // in the element's space, relative to its pivot
    Rgba8 color;
    Vector2 uv0;  // texture coordinates; unused by untextured meshes
    constexpr bool operator==(const UIVertex&) const = default;
};

class UIMeshBuilder {
public:
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    void Clear();
    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddTriangle(int a, int b, int c);
    // Four corners in order round the quad, drawn as two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Every triangle's three vertices, in drawing order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Adds triangles given three vertices each.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

// Changes the mesh of the graphic on its object while it is enabled.
class UIMeshEffect : public Behaviour {
public:
    ~UIMeshEffect() override = 0;
    virtual void ModifyMesh(UIMeshBuilder& vh) = 0;

    // Hands the mesh to every enabled mesh effect on the object, in component order.
    static void ModifyMeshOf(const SceneObject& object, UIMeshBuilder& vh);
};

// A graphic that builds its own mesh.
class MeshGraphic : public Graphic {
public:
    ~MeshGraphic() override = 0;
    // The mesh: OnPopulateMesh, then the object's enabled mesh effects.
    void BuildMesh(UIMeshBuilder& vh);

protected:
    virtual void OnPopulateMesh(UIMeshBuilder& vh) = 0;
};

}  // namespace engine
