/*
 * Turns the triangle primitives of a glTF model into one engine mesh. LoadGltfMesh parses the file
 * with tinygltf, then reads the vertex attributes through AccessorView, which checks the bounds
 * once in its constructor so that the reads of single elements need no test. All primitives share
 * one vertex list, and each gives a sub-mesh whose indices are shifted to its own part of that
 * list. Problems found after parsing are thrown as exceptions, which LoadGltfMesh turns into a
 * null result with a message.
 */
#include "GltfMesh.h"

#include <cstring>
#include <stdexcept>

#include <tiny_gltf.h>

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// The bytes of element i of an accessor, each `elementSize` long; throws when out of bounds.
class AccessorView {
public:
    // The view keeps a pointer into the model's buffer and no copy, so the model must outlive it
    // and its buffers must not change. elementSize is the packed size of one whole element, for
    // example 12 for three floats.
    AccessorView(const tinygltf::Model& model, int index, int type, size_t elementSize) {
        if (index < 0 || static_cast<size_t>(index) >= model.accessors.size())
            throw std::runtime_error("missing accessor");
        const tinygltf::Accessor& accessor = model.accessors[static_cast<size_t>(index)];
        if (accessor.type != type) throw std::runtime_error("accessor of an unexpected type");
        if (accessor.sparse.isSparse) throw std::runtime_error("sparse accessors are not read");
        if (accessor.bufferView < 0 || static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size())
            throw std::runtime_error("accessor without a buffer view");
        const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size())
            throw std::runtime_error("missing buffer");
        const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(view.buffer)].data;
        componentType_ = accessor.componentType;
        count_ = accessor.count;
        // A byteStride of 0 means that the elements are tightly packed, so the step is then the
        // element's own size.
        stride_ = view.byteStride ? view.byteStride : elementSize;
        // Each comparison on sizes already known to fit, so that no sum or product wraps around.
        const bool viewFits = view.byteOffset <= data.size() && view.byteLength <= data.size() - view.byteOffset;
        // The last element needs only its own bytes, not a full stride: with 12-byte elements, a
        // stride of 32 and 76 bytes left after the offset, (76 - 12) / 32 = 2, so a count of 3
        // fits and 4 does not. A count of 0 is taken apart because count_ - 1 would wrap around.
        const bool elementsFit =
            count_ == 0 ||
            (accessor.byteOffset <= view.byteLength && elementSize <= view.byteLength - accessor.byteOffset &&
             count_ - 1 <= (view.byteLength - accessor.byteOffset - elementSize) / stride_);
        // One test holds the elements inside the view and the other holds the view inside the
        // buffer; either alone would let a read leave the data.
        if (!viewFits || !elementsFit) throw std::runtime_error("accessor runs past its buffer");
        start_ = data.data() + view.byteOffset + accessor.byteOffset;
    }
    size_t Count() const { return count_; }
    int ComponentType() const { return componentType_; }
    // Copies the bytes instead of casting the pointer, since a component need not lie aligned for
    // T. The arguments are not checked here: element must be below Count(), and component must lie
    // within the element size given to the constructor.
    template <class T>
    T Component(size_t element, size_t component) const {
        T value;
        std::memcpy(&value, start_ + element * stride_ + component * sizeof(T), sizeof(T));
        return value;
    }

private:
    size_t count_ = 0, stride_ = 0;
    int componentType_ = 0;
    const unsigned char* start_ = nullptr;
};

// AccessorView checks the shape but not the component type, so a VEC2 of shorts, for example, has
// to be turned away here before its bytes are read as floats.
AccessorView Floats(const tinygltf::Model& model, int index, int type, size_t components) {
    AccessorView view(model, index, type, components * sizeof(float));
    if (view.ComponentType() != TINYGLTF_COMPONENT_TYPE_FLOAT) throw std::runtime_error("vertex data is not float");
    return view;
}

// Widens the indices to 32 bits. They still count from the primitive's own first vertex; the
// caller adds the offset into the shared list.
std::vector<uint32_t> Indices(const tinygltf::Model& model, const tinygltf::Primitive& primitive, size_t vertexCount) {
    std::vector<uint32_t> indices;
    // Without an index accessor the vertices are used in order: 6 vertices give 0 to 5, which is
    // two triangles.
    if (primitive.indices < 0) {
        for (uint32_t i = 0; i < vertexCount; ++i) indices.push_back(i);
        return indices;
    }
    const int type = model.accessors.at(static_cast<size_t>(primitive.indices)).componentType;
    // The last branch takes in every remaining type, and the test after it lets only unsigned int
    // through with a size of 4.
    const size_t size = type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                        : type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                                                                         : 4;
    if (size == 4 && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        throw std::runtime_error("indices are not unsigned integers");
    AccessorView view(model, primitive.indices, TINYGLTF_TYPE_SCALAR, size);
    for (size_t i = 0; i < view.Count(); ++i) {
        const uint32_t index = size == 1   ? view.Component<uint8_t>(i, 0)
                               : size == 2 ? view.Component<uint16_t>(i, 0)
                                           : view.Component<uint32_t>(i, 0);
        // This has to be tested before the base is added: a shifted index that is too large could
        // fall on a vertex of the next primitive and go unnoticed.
        if (index >= vertexCount) throw std::runtime_error("index out of range");
        indices.push_back(index);
    }
    return indices;
}

// Reports success without decoding, so that parsing goes on while the pixels are left alone; only
// geometry is taken from the model.
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

}  // namespace

std::shared_ptr<engine::Mesh> LoadGltfMesh(const std::filesystem::path& file, std::string& error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(IgnoreImage, nullptr);
    tinygltf::Model model;
    std::string warning;
    const bool binary = file.extension() == ".glb" || file.extension() == ".GLB";
    const bool loaded = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                               : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
    if (!loaded) return nullptr;

    try {
        std::vector<const tinygltf::Primitive*> primitives;
        // The list points into model, which therefore must stay unchanged while the primitives are
        // read.
        for (const tinygltf::Mesh& mesh : model.meshes)
            for (const tinygltf::Primitive& primitive : mesh.primitives)
                if (primitive.mode == TINYGLTF_MODE_TRIANGLES) primitives.push_back(&primitive);
        if (primitives.empty()) throw std::runtime_error("no triangle primitives");
        // The lists run parallel to the shared vertices, so one primitive without normals would
        // shift the normals of all that follow it. Each attribute is therefore kept for all
        // primitives or for none.
        bool normals = true, uv = true, tangents = true;
        for (const tinygltf::Primitive* p : primitives) {
            normals = normals && p->attributes.contains("NORMAL");
            uv = uv && p->attributes.contains("TEXCOORD_0");
            tangents = tangents && p->attributes.contains("TANGENT");
        }
        tangents = tangents && normals;  // a tangent frame needs its normal

        std::vector<Vector3> vertices, normalList;
        std::vector<Vector2> uvList;
        std::vector<Vector4> tangentList;
        std::vector<std::vector<uint32_t>> subMeshes;
        for (const tinygltf::Primitive* p : primitives) {
            if (!p->attributes.contains("POSITION")) throw std::runtime_error("primitive without positions");
            // The place of this primitive's first vertex in the shared list: after 24 earlier
            // vertices, its index 5 becomes 29.
            const auto base = static_cast<uint32_t>(vertices.size());
            AccessorView positions = Floats(model, p->attributes.at("POSITION"), TINYGLTF_TYPE_VEC3, 3);
            for (size_t i = 0; i < positions.Count(); ++i)
                vertices.emplace_back(positions.Component<float>(i, 0), positions.Component<float>(i, 1),
                                      -positions.Component<float>(i, 2));
            if (normals) {
                AccessorView n = Floats(model, p->attributes.at("NORMAL"), TINYGLTF_TYPE_VEC3, 3);
                // Equal counts keep entry i of each list on vertex i.
                if (n.Count() != positions.Count()) throw std::runtime_error("normal count differs from vertex count");
                for (size_t i = 0; i < n.Count(); ++i)
                    normalList.emplace_back(n.Component<float>(i, 0), n.Component<float>(i, 1),
                                            -n.Component<float>(i, 2));
            }
            if (tangents) {
                // Negating z and flipping v both mirror the frame: the handedness stays.
                AccessorView t = Floats(model, p->attributes.at("TANGENT"), TINYGLTF_TYPE_VEC4, 4);
                if (t.Count() != positions.Count()) throw std::runtime_error("tangent count differs from vertex count");
                // The fourth component is reduced to its sign: any negative value becomes -1 and
                // the rest become 1.
                for (size_t i = 0; i < t.Count(); ++i)
                    tangentList.push_back({t.Component<float>(i, 0), t.Component<float>(i, 1),
                                           -t.Component<float>(i, 2), t.Component<float>(i, 3) < 0 ? -1.0f : 1.0f});
            }
            if (uv) {
                AccessorView t = Floats(model, p->attributes.at("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, 2);
                if (t.Count() != positions.Count()) throw std::runtime_error("uv count differs from vertex count");
                for (size_t i = 0; i < t.Count(); ++i)
                    uvList.emplace_back(t.Component<float>(i, 0), 1.0f - t.Component<float>(i, 1));
            }
            std::vector<uint32_t> triangles = Indices(model, *p, positions.Count());
            // With a remainder the swap below would reach past the end: for 4 indices its second
            // round would touch places 4 and 5.
            if (triangles.size() % 3 != 0) throw std::runtime_error("index count is not whole triangles");
            // Negating z mirrors each triangle, so two corners change places to keep its front
            // side in front: 0, 1, 2 becomes 0, 2, 1.
            for (size_t i = 0; i < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
            for (uint32_t& index : triangles) index += base;
            subMeshes.push_back(std::move(triangles));
        }

        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normalList));
        mesh->SetUVs(std::move(uvList));
        mesh->SetTangents(std::move(tangentList));
        for (size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
        // This follows SetTriangles because the normals are worked out from the triangles.
        if (!normals) mesh->RecalculateNormals();
        return mesh;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}
