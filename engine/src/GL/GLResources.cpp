/*
 * Mirrors assets on the GPU, in maps keyed by the asset's address. Mesh, Texture and Target find
 * or make an entry through EntryFor, fill it when it is new, and raise changes_ when they do;
 * meshes and images are also uploaded again when their update count differs. Entries hold weak
 * pointers, so they do not keep assets alive, and CollectExpired frees what is left behind. The
 * target functions at file level also serve owners outside these maps. Uploads and creation leave
 * their texture or frame buffer bound, so callers must bind their own afterwards.
 */
#include "GLResources.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

#include "engine/Render/Mesh.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/Texture.h"

namespace engine {

namespace {
// Pads to at least four digits: 1282 becomes 0502.
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// A vertex as uploaded: normal and tangent as signed normalised 16-bit values (the tangent's w its
// handedness). 10-bit packed attributes measured slower and took more of the driver's memory on
// Mesa's software rasteriser (bench/RenderBench's scale case).
struct Packed {
    int16_t x, y, z, w;
};
// 12 bytes of position, 8 of texture coordinates and 8 each for normal and tangent make 36. A
// change of fields must be matched by the attribute pointers in Upload.
struct Vertex {
    float position[3];
    float uv[2];
    Packed normal;
    Packed tangent;
};
static_assert(sizeof(Vertex) == 36);

Packed Pack(float x, float y, float z, float w) {
    // Clamping comes first because a value beyond 1 would not fit 16 bits. 1 becomes 32767, -1
    // becomes -32767 and 0.5 rounds to 16384.
    auto q = [](float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
    return {q(x), q(y), q(z), q(w)};
}

// OpenGL ignores the name 0 in deletions, so releasing an empty copy does nothing. The reset to
// zero makes a later Upload generate new objects.
void Release(GLMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
    m = {};
}

void Release(GLTexture& t) {
    glDeleteTextures(1, &t.id);
    t = {};
}

void Release(GLTarget& t) { DestroyTarget(t); }

// Checks whichever frame buffer is bound, so t's must still be. The size is put into text before
// DestroyTarget resets t, and t is destroyed before the throw because a GLTarget frees nothing by
// itself.
void CheckComplete(GLTarget& t) {
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return;
    std::string size = std::to_string(t.width) + "x" + std::to_string(t.height);
    DestroyTarget(t);
    throw GLFailure("Incomplete frame buffer of " + size + " (status 0x" + Hex(status) + ", error 0x" +
                    Hex(glGetError()) + ")");
}

// Whether the indices are whole triangles of the vertices there are.
bool WholeTriangles(std::span<const uint32_t> indices, size_t vertexCount) {
    // An empty list passes. Upload uses this both on a whole sub-mesh and on single triples.
    return indices.size() % 3 == 0 &&
           std::all_of(indices.begin(), indices.end(), [vertexCount](uint32_t i) { return i < vertexCount; });
}

// Writes the vertices straight into the driver's buffer and the triangles from the mesh's own lists:
// no copy of ours besides the driver's.
void Upload(const Mesh& mesh, GLMesh& gpu) {
    // The vertex array remembers the index buffer and the attribute layout, so these are set up
    // once. It does not remember the GL_ARRAY_BUFFER binding, which the other branch must
    // therefore restore before the upload.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        const GLsizei stride = sizeof(Vertex);
        for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
        // The locations 0 position, 1 normal, 2 texture coordinates and 3 tangent do not follow
        // the order of the struct's fields; vertex shaders fed from these meshes have to use the
        // same numbers.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(1, 4, GL_SHORT, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glVertexAttribPointer(3, 4, GL_SHORT, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, tangent)));
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    const auto& v = mesh.Vertices();
    // Normals are used as given only when there is one for each vertex; otherwise the whole set is
    // computed. Tangents below follow the same rule.
    const std::vector<Vector3> computedNormals =
        mesh.Normals().size() == v.size() ? std::vector<Vector3>() : mesh.SmoothNormals();
    const auto& n = computedNormals.empty() ? mesh.Normals() : computedNormals;
    const std::vector<Vector4> computedTangents =
        mesh.Tangents().size() == v.size() ? std::vector<Vector4>() : mesh.ComputedTangents();
    const auto& t = computedTangents.empty() ? mesh.Tangents() : computedTangents;
    const auto& uv = mesh.Uv();
    const auto vertexBytes = static_cast<GLsizeiptr>(v.size() * sizeof(Vertex));
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STATIC_DRAW);
    // Mapping a range of length zero is an OpenGL error, so a mesh without vertices skips this.
    if (vertexBytes > 0) {
        auto* out = static_cast<Vertex*>(
            glMapBufferRange(GL_ARRAY_BUFFER, 0, vertexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        if (!out)
            throw GLFailure("A vertex buffer of " + std::to_string(vertexBytes) + " bytes cannot be written (error 0x" +
                            Hex(glGetError()) + ")");
        for (size_t i = 0; i < v.size(); ++i) {
            Vertex& d = out[i];
            // Invalidated memory holds undefined values, so the whole vertex is written first; one
            // without texture coordinates then keeps 0, 0.
            d = {{v[i].x, v[i].y, v[i].z}, {0, 0}, {}, {}};
            if (i < uv.size()) d.uv[0] = uv[i].x, d.uv[1] = uv[i].y;
            if (i < n.size()) d.normal = Pack(n[i].x, n[i].y, n[i].z, 0);
            if (i < t.size()) d.tangent = Pack(t[i].x, t[i].y, t[i].z, t[i].w);
        }
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    // Triangles naming a vertex that does not exist are left out (from a copy of that sub-mesh).
    std::vector<std::vector<uint32_t>> filtered;
    // lists keeps pointers to elements of filtered. Without room reserved for every sub-mesh, a
    // later emplace_back could move them and leave those pointers dangling.
    filtered.reserve(static_cast<size_t>(mesh.SubMeshCount()));
    std::vector<const std::vector<uint32_t>*> lists;
    size_t total = 0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto* list = &mesh.GetTriangles(s);
        if (!WholeTriangles(*list, v.size())) {
            auto& kept = filtered.emplace_back();
            // Stops before an incomplete triple: of seven indices the last is dropped. With four
            // vertices, {0, 1, 2, 2, 3, 9} keeps only its first triangle.
            for (size_t i = 0; i + 2 < list->size(); i += 3) {
                auto triangle = std::span(*list).subspan(i, 3);
                if (WholeTriangles(triangle, v.size())) kept.insert(kept.end(), triangle.begin(), triangle.end());
            }
            list = &kept;
        }
        lists.push_back(list);
        total += list->size();
    }
    // Reaches the right index buffer through the vertex array, which must stay bound until the
    // indices are written.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * sizeof(uint32_t)), nullptr, GL_STATIC_DRAW);
    gpu.subMeshes.clear();
    GLsizei first = 0;
    for (const auto* list : lists) {
        const auto count = static_cast<GLsizei>(list->size());
        if (count > 0)
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, first * GLintptr{4}, count * GLsizeiptr{4}, list->data());
        // Empty sub-meshes get a range as well, so that positions match the mesh's sub-mesh
        // numbers. Counts of 6, 0 and 3 give {0, 6}, {6, 0} and {6, 3}, the last uploaded at byte
        // 24.
        gpu.subMeshes.push_back({first, count});
        first += count;
    }
    glBindVertexArray(0);
    // Recorded last, so an upload that throws is not marked as current.
    gpu.updateCount = mesh.UpdateCount();
}

// Acts on the texture bound to GL_TEXTURE_2D. With mipmaps false it avoids the mipmap filters,
// under which a texture lacking those levels is incomplete. Wrap modes other than Repeat clamp to
// the edge.
void ApplySampling(const Texture& texture, bool mipmaps) {
    GLint min = GL_LINEAR, mag = GL_LINEAR;
    switch (texture.filterMode) {
        case FilterMode::Point: min = mag = GL_NEAREST; break;
        case FilterMode::Bilinear: min = mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR; break;
        case FilterMode::Trilinear: min = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR; break;
    }
    GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
}  // namespace

// Leaves the new frame buffer bound. A depthBits of 0 or less gives no depth buffer, up to 16
// gives 16 bits, and anything above gives 24.
GLTarget CreateTarget(int width, int height, int depthBits, TargetFormat format) {
    GLTarget t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    if (format == TargetFormat::Float16)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and only level 0 exists here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (depthBits > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                              height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    CheckComplete(t);
    return t;
}

GLTarget CreateMultisampledTarget(int width, int height, int samples) {
    GLTarget t;
    t.width = width;
    t.height = height;
    // Set before the completeness check, since DestroyTarget relies on it to free color as a
    // render buffer.
    t.samples = samples;
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA16F, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    CheckComplete(t);
    return t;
}

void DestroyTarget(GLTarget& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    // Textures and render buffers are numbered separately, so deleting color as the wrong kind
    // could remove an unrelated object with the same number.
    if (t.samples > 1)
        glDeleteRenderbuffers(1, &t.color);
    else
        glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

GLResources::GLResources() = default;

// Issues OpenGL calls, so the context must still be current.
GLResources::~GLResources() {
    for (auto& [key, e] : meshes_) Release(e.gpu);
    for (auto& map : textures_)
        for (auto& [key, e] : map) Release(e.gpu);
    for (auto& [key, e] : targets_) Release(e.gpu);
    for (auto& [key, id] : solids_) glDeleteTextures(1, &id);
}

template <class Asset, class GPU>
GLResources::Entry<Asset, GPU>& GLResources::EntryFor(Map<Asset, GPU>& map, const std::shared_ptr<const Asset>& asset,
                                                      bool& created) {
    auto [it, inserted] = map.try_emplace(asset.get());
    Entry<Asset, GPU>& e = it->second;
    // An address can be reused once its asset is gone. The stored weak pointer then no longer
    // locks to the asset asked for, so the old copy is released and the entry is reported as
    // created, which tells the caller to fill it.
    if (!inserted && e.asset.lock() != asset) {
        Release(e.gpu);
        inserted = true;
    }
    if (inserted) e.asset = asset;
    created = inserted;
    return e;
}

// erase returns the next element, so the iterator advances by hand only when an entry is kept.
template <class Asset, class GPU>
void GLResources::Collect(Map<Asset, GPU>& map) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.asset.expired()) {
            Release(it->second.gpu);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

const GLMesh& GLResources::Mesh(const std::shared_ptr<const engine::Mesh>& mesh) {
    bool created = false;
    auto& e = EntryFor(meshes_, mesh, created);
    // created is tested as well because a new entry's count of 0 could equal that of a mesh never
    // updated.
    if (created || e.gpu.updateCount != mesh->UpdateCount()) {
        Upload(*mesh, e.gpu);
        ++changes_;
        // What is not readable lives on in the GPU copy only.
        if (!mesh->IsReadable()) std::const_pointer_cast<engine::Mesh>(mesh)->ReleaseGeometry();
    }
    return e.gpu;
}

GLuint GLResources::Texture(const std::shared_ptr<const engine::Texture>& texture, bool srgb) {
    // For a render texture srgb has no effect: its colour texture is handed out as it is. Whatever
    // is not a RenderTexture is cast to Texture2D unchecked, so a further kind of texture needs
    // its own branch before the cast.
    if (auto target = std::dynamic_pointer_cast<const RenderTexture>(texture)) return Target(target).color;
    auto image = std::static_pointer_cast<const Texture2D>(texture);
    bool created = false;
    auto& e = EntryFor(textures_[srgb ? 1 : 0], image, created);
    if (created) glGenTextures(1, &e.gpu.id);
    glBindTexture(GL_TEXTURE_2D, e.gpu.id);
    if (created || e.gpu.updateCount != image->UpdateCount()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, image->Width(), image->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image->GetPixels32().data());
        // The smaller levels are derived from level 0 and must be rebuilt after each upload, or
        // minified drawing would show the old pixels.
        glGenerateMipmap(GL_TEXTURE_2D);
        e.gpu.updateCount = image->UpdateCount();
        ++changes_;
    }
    const int filter = static_cast<int>(image->filterMode), wrap = static_cast<int>(image->wrapMode);
    // The sampling parameters are set on every call; this comparison only decides whether the
    // change counts. The initial -1 makes a new texture count here once more, which does no harm,
    // as the total is only compared for equality.
    if (e.gpu.filter != filter || e.gpu.wrap != wrap) {
        e.gpu.filter = filter;
        e.gpu.wrap = wrap;
        ++changes_;
    }
    ApplySampling(*image, true);
    return e.gpu.id;
}

GLuint GLResources::Solid(Rgba8 color, bool srgb) {
    // The low 32 bits hold the colour and bit 32 the encoding, so opaque white is 0xFFFFFFFF as
    // stored and 0x1FFFFFFFF when decoded. changes_ stays untouched because the picture behind a
    // key never changes.
    uint64_t key = std::bit_cast<uint32_t>(color) | (srgb ? uint64_t{1} << 32 : 0);
    if (auto it = solids_.find(key); it != solids_.end()) return it->second;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    solids_.emplace(key, id);
    return id;
}

// The size is read only when the entry is created. Creation also binds the new frame buffer, so
// call this before binding the one to draw into.
GLTarget& GLResources::Target(const std::shared_ptr<const RenderTexture>& texture) {
    bool created = false;
    auto& e = EntryFor(targets_, texture, created);
    if (created) {
        e.gpu = CreateTarget(texture->Width(), texture->Height(), 0);
        ++changes_;
    }
    return e.gpu;
}

const GLTarget* GLResources::FindTarget(const RenderTexture* texture) const {
    auto it = targets_.find(texture);
    // An expired entry can linger until the next CollectExpired, and its address may by then
    // belong to another texture, so it counts as not found.
    return it != targets_.end() && !it->second.asset.expired() ? &it->second.gpu : nullptr;
}

// References and names handed out for an asset can die here once it is gone, so none should be
// held across this call. Solid colours are not collected; they stay until the destructor.
void GLResources::CollectExpired() {
    Collect(meshes_);
    for (auto& map : textures_) Collect(map);
    Collect(targets_);
}

}  // namespace engine
