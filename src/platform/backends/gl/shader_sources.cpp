/*
 * Collects the embedded GLSL files into a map by name and finds sources in it.
 */
#include "platform/backends/gl/shader_sources.h"

namespace platform::gl {

const ShaderSources& ShaderSources::BuiltIn() {
    // Filled once, on the first call.
    static const ShaderSources builtIn = [] {
        ShaderSources sources;
        for (std::size_t i = 0; i < kEmbeddedShaderCount; ++i)
            sources.Set(kEmbeddedShaders[i].name, std::string(kEmbeddedShaders[i].text));
        return sources;
    }();
    return builtIn;
}

const std::string* ShaderSources::Find(std::string_view name) const {
    // The map's transparent std::less<> compares the view directly, without a temporary string.
    const auto found = sources_.find(name);
    return found == sources_.end() ? nullptr : &found->second;
}

}  // namespace platform::gl
