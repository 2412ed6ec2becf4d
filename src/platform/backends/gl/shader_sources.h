#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace platform::gl {

/// One GLSL file built into the program.
struct EmbeddedShader {
    const char* name;
    std::string_view text;
};
/// The files of assets/shaders, generated at build time (cmake/embed_shaders.cmake).
extern const EmbeddedShader kEmbeddedShaders[];
extern const std::size_t kEmbeddedShaderCount;

/// GLSL sources by file name ("mesh.vert"). The shaders belong to the program, not to the
/// content: BuiltIn() holds the sources built into the executable, and the renderer takes them
/// from nowhere else. A copy can be changed (tests give the renderer a missing or broken one).
class ShaderSources {
public:
    /// The sources built into the program.
    static const ShaderSources& BuiltIn();

    /// The source of `name`, or nullptr when there is none.
    const std::string* Find(std::string_view name) const;
    void Set(const std::string& name, std::string text) { sources_[name] = std::move(text); }
    void Remove(const std::string& name) { sources_.erase(name); }
    std::size_t Count() const { return sources_.size(); }

private:
    std::map<std::string, std::string, std::less<>> sources_;
};

}  // namespace platform::gl
