// Engine-internal: a linked GLSL program and the material properties its uniforms read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "GL.h"

namespace engine {

// A vertex stage drawing one triangle over the whole viewport from gl_VertexID alone (three
// vertices, no attributes).
extern const char* const kFullViewportVertex;

class GLProgram {
public:
    // A uniform named after a material property ("_Color"), or a texture's scale and offset
    // ("_MainTex_ST": scale in xy, offset in zw). An environment is a texture read as a cube.
    struct MaterialUniform {
        enum class Kind { Vector, Float, Texture, Environment, TextureTransform };
        std::string property;
        Kind kind;
        GLint location;
        int unit;  // texture unit, for Texture
    };

    // Compiles both stages with the defines line after the version line; throws GLFailure with
    // the compiler's or linker's log when that fails.
    GLProgram(std::string_view vertex, std::string_view fragment, std::string_view defines = "");
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    GLuint Id() const { return id_; }
    GLint Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }
    const std::vector<MaterialUniform>& MaterialUniforms() const { return materialUniforms_; }

private:
    void FindMaterialUniforms();
    GLuint id_ = 0;
    std::vector<MaterialUniform> materialUniforms_;
};

}  // namespace engine
