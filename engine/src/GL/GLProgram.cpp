/*
 * Builds a GL program from vertex and fragment source with optional defines, and lists the
 * uniforms that materials can set. The constructor compiles both stages, links them and then asks
 * GL for the active uniforms whose names begin with an underscore. A failed compile or link throws
 * GLFailure with GL's log, and the GL objects made until then are deleted.
 */
#include "GLProgram.h"

#include <string>

namespace engine {

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3): one triangle that covers the whole
// viewport without a vertex buffer.
const char* const kFullViewportVertex = R"(#version 330 core
void main() { gl_Position = vec4(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1), 0.0, 1.0); }
)";

namespace {
// Throws the object's log when its status is not set: a shader's compile status or a program's
// link status, deleting the object first.
template <class GetStatus, class GetLog, class Delete>
void ThrowUnless(GLuint id, GLenum status, GetStatus getStatus, GetLog getLog, Delete remove, const std::string& what) {
    GLint ok = 0;
    getStatus(id, status, &ok);
    if (ok) return;
    // Filled with zeros so that the text is terminated even if GL writes nothing; longer logs are
    // cut at 2047 characters.
    char log[2048] = {};
    getLog(id, sizeof log, nullptr, log);
    remove(id);
    throw GLFailure(what + ": " + log);
}

GLuint Compile(GLenum stage, std::string_view source, std::string_view defines) {
    // The version line stays first.
    size_t eol = source.find('\n') + 1;
    // GLSL wants the version before any other code, so the defines follow it. In a source without
    // a line break, npos + 1 wraps to 0 and the defines come first.
    std::string text =
        std::string(source.substr(0, eol)) + std::string(defines) + "\n" + std::string(source.substr(eol));
    GLuint shader = glCreateShader(stage);
    const char* chars = text.c_str();
    glShaderSource(shader, 1, &chars, nullptr);
    glCompileShader(shader);
    ThrowUnless(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
                stage == GL_VERTEX_SHADER ? "GLSL vertex compile error" : "GLSL fragment compile error");
    return shader;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

GLProgram::GLProgram(std::string_view vertex, std::string_view fragment, std::string_view defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragment, defines);
    } catch (const GLFailure&) {
        // The destructor does not run when the constructor throws, so the vertex shader is deleted
        // by hand.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are just marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    ThrowUnless(id_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "GLSL link error");
    FindMaterialUniforms();
}

GLProgram::~GLProgram() {
    if (id_) glDeleteProgram(id_);
}

void GLProgram::FindMaterialUniforms() {
    GLint count = 0;
    glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i sets values in the program in use, so this one has to be current for the loop.
    glUseProgram(id_);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        std::string_view n(name);
        if (n.empty() || n.front() != '_') continue;
        MaterialUniform u{std::string(n), MaterialUniform::Kind::Float, glGetUniformLocation(id_, name), 0};
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE) {
            u.kind = type == GL_SAMPLER_CUBE ? MaterialUniform::Kind::Environment : MaterialUniform::Kind::Texture;
            // Only samplers use up a unit, numbered from 0 in the order GL lists them. The program
            // remembers the value, so it is set once.
            u.unit = unit++;
            glUniform1i(u.location, u.unit);
        } else if (type == GL_FLOAT_VEC4 && EndsWith(n, "_ST")) {
            u.kind = MaterialUniform::Kind::TextureTransform;
            // Cuts off the three-character suffix: _MainTex_ST gives _MainTex. This case stands
            // before the plain vector, which would match as well.
            u.property = std::string(n.substr(0, n.size() - 3));
        } else if (type == GL_FLOAT_VEC4) {
            u.kind = MaterialUniform::Kind::Vector;
        } else if (type != GL_FLOAT) {
            // Of the other types just a single float is kept, with the kind u began with; matrices
            // and integers, for example, are skipped.
            continue;
        }
        materialUniforms_.push_back(std::move(u));
    }
    glUseProgram(0);
}

}  // namespace engine
