// Engine-internal: environments for reflections. An equirectangular picture (longitude across,
// latitude up; sRGB) becomes a cube map of linear light whose mip levels hold it prefiltered for
// ever rougher surfaces (GGX, the level's roughness level / kLevels), so that a shader reads
// roughness × kLevels as the level. Made when first asked for and again when the picture changed.
#pragma once

#include <memory>
#include <unordered_map>

#include "GLProgram.h"
#include "GLResources.h"

namespace engine {

class Texture;

class EnvironmentMaps {
public:
    static constexpr int kSize = 64;   // of a face at level 0
    static constexpr int kLevels = 5;  // the last level, of roughness 1

    explicit EnvironmentMaps(GLResources& resources);
    ~EnvironmentMaps();
    EnvironmentMaps(const EnvironmentMaps&) = delete;
    EnvironmentMaps& operator=(const EnvironmentMaps&) = delete;

    // Prefiltering draws: call it outside of other drawing (it keeps the frame buffer and viewport).
    GLuint For(const std::shared_ptr<const Texture>& picture);
    // An environment of darkness, for materials without one.
    GLuint Black() const { return black_; }
    void CollectExpired();

private:
    struct Cube {
        std::weak_ptr<const Texture> picture;
        GLuint id = 0;
        uint64_t updateCount = 0;
    };
    void Prefilter(const Texture& picture, GLuint source, GLuint cube);

    GLResources& resources_;
    GLProgram program_;
    GLint face_, faceSize_, roughness_, source_, sourceTexels_;
    GLuint framebuffer_ = 0, vertexArray_ = 0, black_ = 0;
    std::unordered_map<const void*, Cube> cubes_;
};

}  // namespace engine
