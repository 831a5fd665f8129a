// Engine-internal: the GPU copies of meshes, textures and render textures. Each copy lives while
// its asset does (CollectExpired drops the rest) and is refreshed when the asset's data changed.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "GL.h"
#include "engine/Math.h"

namespace engine {

class Mesh;
class Texture;
class Texture2D;
class RenderTexture;

struct GLMesh {
    struct SubMesh {
        GLsizei first;  // index of the first index
        GLsizei count;
    };
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    std::vector<SubMesh> subMeshes;
    uint64_t updateCount = 0;
};

struct GLTexture {
    GLuint id = 0;
    uint64_t updateCount = 0;
    int filter = -1, wrap = -1;  // the texture's modes when last bound
};

// A frame buffer with a colour texture (8-bit RGBA, or half floats for linear light) and,
// optionally, a depth buffer. Creating one the driver refuses throws GLFailure.
struct GLTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    int samples = 1;
};
enum class TargetFormat { Rgba8, Float16 };
GLTarget CreateTarget(int width, int height, int depthBits, TargetFormat format = TargetFormat::Rgba8);
// Half floats and 24-bit depth with that many samples a pixel, in render buffers (color is then a
// render buffer): drawn into, then blitted into a target with a texture.
GLTarget CreateMultisampledTarget(int width, int height, int samples);
void DestroyTarget(GLTarget& target);

class GLResources {
public:
    GLResources();
    ~GLResources();
    GLResources(const GLResources&) = delete;
    GLResources& operator=(const GLResources&) = delete;

    const GLMesh& Mesh(const std::shared_ptr<const engine::Mesh>& mesh);
    // A Texture2D's pixels, or a render texture's colour; srgb: sampling decodes colour to linear
    // (a Texture2D used both ways has a copy for each).
    GLuint Texture(const std::shared_ptr<const engine::Texture>& texture, bool srgb = false);
    // A 1×1 texture of one colour, for properties without a texture.
    GLuint Solid(Rgba8 color, bool srgb = false);
    GLTarget& Target(const std::shared_ptr<const RenderTexture>& texture);
    // The target of a render texture drawn before; null when there is none.
    const GLTarget* FindTarget(const RenderTexture* texture) const;

    void CollectExpired();
    // Grows whenever a GPU copy is made or changed (pixels, geometry, sampling, a new target), so
    // that a frame can tell that the same names stand for other pictures or meshes now.
    uint64_t Changes() const { return changes_; }

private:
    template <class Asset, class GPU>
    struct Entry {
        std::weak_ptr<const Asset> asset;
        GPU gpu;
    };
    template <class Asset, class GPU>
    using Map = std::unordered_map<const void*, Entry<Asset, GPU>>;
    // The entry for an asset; a new one (created) when the address belonged to an expired asset.
    template <class Asset, class GPU>
    static Entry<Asset, GPU>& EntryFor(Map<Asset, GPU>& map, const std::shared_ptr<const Asset>& asset, bool& created);
    template <class Asset, class GPU>
    static void Collect(Map<Asset, GPU>& map);

    Map<engine::Mesh, GLMesh> meshes_;
    Map<Texture2D, GLTexture> textures_[2];  // as stored, sRGB-decoded
    Map<RenderTexture, GLTarget> targets_;
    std::unordered_map<uint64_t, GLuint> solids_;  // by colour and encoding
    uint64_t changes_ = 0;
};

}  // namespace engine
