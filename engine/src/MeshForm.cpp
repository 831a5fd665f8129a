/*
 * Converts a mesh to a flat run of bytes and back. A header of vertex count, attribute bits and
 * sub-mesh count comes first, then the positions, the attributes whose bits are set, and for each
 * sub-mesh an index count with its indices. Nothing in the bytes marks where a section starts, so
 * encoder and decoder must keep the same order and element sizes. The decoder checks each count
 * against the bytes left before it allocates, and stops at the first inconsistency.
 */
#include "MeshForm.h"

#include "ByteIO.h"

namespace engine {

namespace {

// Separate bits that add up: normals with tangents give 5, and 7 is the largest value the decoder
// accepts.
constexpr uint32_t kNormals = 1, kUV = 2, kTangents = 4;

bool ReadVectors(ByteReader& in, uint32_t count, std::vector<Vector3>& out) {
    // Divides the bytes left instead of multiplying the count, since a 32-bit product can wrap:
    // 357913942 * 12 becomes 8. Passing this test also bounds the resize and means the reads below
    // have enough bytes.
    if (in.Remaining() / 12 < count) return false;
    out.resize(count);
    for (Vector3& v : out) in.Read(v.x), in.Read(v.y), in.Read(v.z);
    return true;
}

bool ReadVectors(ByteReader& in, uint32_t count, std::vector<Vector4>& out) {
    if (in.Remaining() / 16 < count) return false;
    out.resize(count);
    for (Vector4& v : out) in.Read(v.x), in.Read(v.y), in.Read(v.z), in.Read(v.w);
    return true;
}

bool ReadVectors(ByteReader& in, uint32_t count, std::vector<Vector2>& out) {
    if (in.Remaining() / 8 < count) return false;
    out.resize(count);
    for (Vector2& v : out) in.Read(v.x), in.Read(v.y);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeMeshForm(const Mesh& mesh) {
    const auto& vertices = mesh.Vertices();
    const uint32_t count = static_cast<uint32_t>(vertices.size());
    // An attribute is written only with exactly one entry per vertex. An array of another length
    // is left out and its bit stays clear, so the decoder does not expect it.
    const bool normals = !vertices.empty() && mesh.Normals().size() == vertices.size();
    const bool uv = !vertices.empty() && mesh.Uv().size() == vertices.size();
    const bool tangents = !vertices.empty() && mesh.Tangents().size() == vertices.size();
    std::vector<uint8_t> out;
    WriteLE(out, count);
    WriteLE(out, (normals ? kNormals : 0) | (uv ? kUV : 0) | (tangents ? kTangents : 0));
    WriteLE(out, static_cast<uint32_t>(mesh.SubMeshCount()));
    for (const Vector3& v : vertices) WriteLE(out, v.x), WriteLE(out, v.y), WriteLE(out, v.z);
    if (normals)
        for (const Vector3& n : mesh.Normals()) WriteLE(out, n.x), WriteLE(out, n.y), WriteLE(out, n.z);
    if (uv)
        for (const Vector2& t : mesh.Uv()) WriteLE(out, t.x), WriteLE(out, t.y);
    if (tangents)
        for (const Vector4& t : mesh.Tangents())
            WriteLE(out, t.x), WriteLE(out, t.y), WriteLE(out, t.z), WriteLE(out, t.w);
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& triangles = mesh.GetTriangles(s);
        WriteLE(out, static_cast<uint32_t>(triangles.size()));
        for (uint32_t index : triangles) WriteLE(out, index);
    }
    return out;
}

std::shared_ptr<Mesh> DecodeMeshForm(std::span<const uint8_t> bytes, std::string& error) {
    ByteReader in(bytes);
    uint32_t count = 0, attributes = 0, subMeshes = 0;
    // The comma operator assigns the message first and then yields nullptr as the returned value.
    if (!in.Read(count) || !in.Read(attributes) || !in.Read(subMeshes)) return error = "mesh header truncated", nullptr;
    // An unknown bit, such as 8, could stand for data of unknown length, after which the
    // sub-meshes could not be located.
    if (attributes & ~(kNormals | kUV | kTangents)) return error = "unknown mesh attributes", nullptr;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Vector4> tangents;
    if (!ReadVectors(in, count, vertices) || ((attributes & kNormals) && !ReadVectors(in, count, normals)) ||
        ((attributes & kUV) && !ReadVectors(in, count, uv)) ||
        ((attributes & kTangents) && !ReadVectors(in, count, tangents)))
        return error = "mesh vertices truncated", nullptr;
    // Each sub-mesh needs at least the 4 bytes of its index count, so 8 bytes left allow 2
    // sub-meshes and a count of 3 fails here.
    if (in.Remaining() / 4 < subMeshes) return error = "mesh sub-meshes truncated", nullptr;

    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    // Attributes missing from the form are passed on as empty arrays.
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTangents(std::move(tangents));
    mesh->SetSubMeshCount(static_cast<int>(subMeshes));
    for (uint32_t s = 0; s < subMeshes; ++s) {
        uint32_t indexCount = 0;
        if (!in.Read(indexCount) || in.Remaining() / 4 < indexCount) return error = "mesh indices truncated", nullptr;
        // Zero passes, so an empty sub-mesh is valid.
        if (indexCount % 3 != 0) return error = "mesh index count is not whole triangles", nullptr;
        std::vector<uint32_t> triangles(indexCount);
        for (uint32_t& index : triangles) {
            in.Read(index);
            // Valid indices run from 0 to count - 1; with no vertices, only empty sub-meshes get
            // through.
            if (index >= count) return error = "mesh index out of range", nullptr;
        }
        mesh->SetTriangles(std::move(triangles), static_cast<int>(s));
    }
    if (in.Remaining() != 0) return error = "bytes after the mesh", nullptr;
    mesh->SetReadable(false);
    return mesh;
}

}  // namespace engine
