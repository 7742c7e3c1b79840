// ShaderProgram: one linked GL program with its uniform locations cached by name.
// Sources are written once, without a #version line; the header for desktop GL 3.3 or
// OpenGL ES 3.0 is prepended here, so the same text serves both.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace driftwood::render {

enum class ShaderDialect { Desktop330, Es300 };

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;

    // Compiles and links; on failure returns false and leaves the compiler's log in `error`.
    bool Build(std::string_view vertexBody, std::string_view fragmentBody, ShaderDialect dialect,
               std::string* error);
    bool valid() const { return _program != 0; }
    unsigned id() const { return _program; }

    void Use() const;
    // -1 when the program has no such active uniform (setting it is then a no-op).
    int Location(const std::string& name);
    void Set(const std::string& name, float v);
    void Set(const std::string& name, int v);
    void Set(const std::string& name, glm::vec2 v);
    void Set(const std::string& name, glm::vec3 v);
    void Set(const std::string& name, glm::vec4 v);
    void Set(const std::string& name, const glm::mat4& v);
    void Set(const std::string& name, const glm::mat3& v);

    static const char* Header(ShaderDialect dialect);

  private:
    void Release();
    unsigned _program = 0;
    std::unordered_map<std::string, int> _locations;
};

}  // namespace driftwood::render
