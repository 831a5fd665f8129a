// Engine-internal: the GLSL programs of the built-in shaders (Shader.h), the program that shows a
// camera's linear picture, and the 2D program that draws the UI and fade overlays.
#pragma once

#include <memory>

#include "GLProgram.h"
#include "engine/Render/Shader.h"

namespace engine {

// A program for meshes, with the locations of the uniforms the scene renderer sets.
struct MeshProgram {
    MeshProgram(std::string_view defines);
    GLProgram program;
    GLint model, normalMatrix, viewProjection, cameraPosition, ambient;
    GLint lightCount, lightPosition, lightColor, lightRange, blended;
};

// Tone-maps and encodes a camera's linear picture into the target it shows in.
struct ResolveProgram {
    ResolveProgram();
    GLProgram program;
    GLint scene, over, scale;
};

// A program for 2D triangles in pixels: position, texture coordinate and colour per vertex.
struct Program2D {
    Program2D();
    GLProgram program;
    GLint projection;
};

class Programs {
public:
    // Whether a material has a normal map: the lit programs without one leave the tangent frame out.
    enum class NormalMap { None, Given };

    // Compiles every program; the context must be current.
    Programs();
    const MeshProgram& For(Shader::Lighting lighting, NormalMap normalMap = NormalMap::None) const;
    const Program2D& Flat() const { return flat_; }
    const ResolveProgram& Resolve() const { return resolve_; }

private:
    MeshProgram unlit_;
    MeshProgram lit_[2], carPaint_[2];  // by NormalMap
    Program2D flat_;
    ResolveProgram resolve_;
};

}  // namespace engine
