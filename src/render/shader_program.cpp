// ShaderProgram: compile, link, cached uniform locations.
#include "render/shader_program.hpp"

#include <glm/gtc/type_ptr.hpp>

#include "render/gl.hpp"

namespace driftwood::render {

namespace {

// Returns 0 on failure, with the shader object already deleted; on success the caller owns the
// returned shader and must delete it.
GLuint Compile(GLenum type, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating null and can be 0 when the driver has no
        // log, so at least one character is allocated.
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        *error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    }
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    Release();
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : _program(other._program), _locations(std::move(other._locations)) {
    // Zeroing the source leaves its destructor nothing to delete, so one object at a time owns the
    // program.
    other._program = 0;
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this test a self-move would delete the program it is meant to keep.
    if (this != &other) {
        Release();
        _program = other._program;
        _locations = std::move(other._locations);
        other._program = 0;
    }
    return *this;
}

// Cached locations belong to one linked program, so they go with it; the GL context must still be
// current here.
void ShaderProgram::Release() {
    if (_program) glDeleteProgram(_program);
    _program = 0;
    _locations.clear();
}

const char* ShaderProgram::Header(ShaderDialect dialect) {
    // ES needs default precisions; desktop GLSL accepts and ignores them. WebGL 2 speaks ES only.
#ifdef __EMSCRIPTEN__
    dialect = ShaderDialect::Es300;
#endif
    return dialect == ShaderDialect::Es300
               ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

bool ShaderProgram::Build(std::string_view vertexBody, std::string_view fragmentBody, ShaderDialect dialect,
                          std::string* error) {
    // The old program goes first, so a failed build leaves valid() false instead of keeping the
    // earlier program.
    Release();
    const std::string header = Header(dialect);
    GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertexBody), error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentBody), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting attached shaders just marks them; GL frees them when the program that holds them is
    // deleted, on the link failure path too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
            glGetProgramInfoLog(program, length, nullptr, log.data());
            *error = "link: " + log;
        }
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

// Misses are cached too: a name the program lacks stores -1 and is not asked for again until the
// next Build clears the map.
int ShaderProgram::Location(const std::string& name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    int location = glGetUniformLocation(_program, name.c_str());
    _locations.emplace(name, location);
    return location;
}

// glUniform calls write to the program in use, so Use() must come before this and the other Set
// overloads.
void ShaderProgram::Set(const std::string& name, float v) {
    glUniform1f(Location(name), v);
}
void ShaderProgram::Set(const std::string& name, int v) {
    glUniform1i(Location(name), v);
}
void ShaderProgram::Set(const std::string& name, glm::vec2 v) {
    glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const std::string& name, glm::vec3 v) {
    glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const std::string& name, glm::vec4 v) {
    glUniform4fv(Location(name), 1, glm::value_ptr(v));
}
// GL_FALSE means no transpose: glm stores matrices by column, the order GL expects.
void ShaderProgram::Set(const std::string& name, const glm::mat4& v) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::Set(const std::string& name, const glm::mat3& v) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace driftwood::render
