# Writes the GLSL files of SHADER_DIR into OUTPUT as C++ byte arrays, one entry per file name,
# for platform::gl::ShaderSources::BuiltIn(). Run at build time (cmake -P), so an edited
# shader is built into the program on the next build.
file(GLOB shaders RELATIVE "${SHADER_DIR}" "${SHADER_DIR}/*.vert" "${SHADER_DIR}/*.frag")
list(SORT shaders)
set(arrays "")
set(entries "")
set(index 0)
foreach(name IN LISTS shaders)
  file(READ "${SHADER_DIR}/${name}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "constexpr char kSource${index}[] = {${bytes}'\\0'};\n")
  string(APPEND entries "    {\"${name}\", {kSource${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new"
"// Generated from assets/shaders by cmake/embed_shaders.cmake at build time; do not edit.
#include \"platform/backends/gl/shader_sources.h\"

namespace platform::gl {
namespace {

${arrays}
}  // namespace

const EmbeddedShader kEmbeddedShaders[] = {
${entries}};
const std::size_t kEmbeddedShaderCount = sizeof kEmbeddedShaders / sizeof kEmbeddedShaders[0];

}  // namespace platform::gl
")
# Only a changed text touches the file, so an unchanged shader set rebuilds nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
