/*
 * Picks the font file for the interface: the carried file if it exists, otherwise fontconfig's
 * best sans-serif match. Each fontconfig object made on the way is destroyed here, and a failed
 * step simply leaves the path empty for one check at the end.
 */
#include "platform/backends/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

namespace platform::sdl {

std::filesystem::path FindInterfaceFont(std::string& error) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "fontconfig cannot load its configuration";
        return {};
    }
    std::filesystem::path file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (pattern) {
        // FcFontMatch expects both substitutions first: the configuration's rules, then defaults
        // for what is still unset.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* name = nullptr;
            // The name belongs to the match, so it is copied into the path before the match is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch && name)
                file = reinterpret_cast<const char*>(name);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    if (file.empty()) error = "fontconfig finds no font for the interface (sans-serif)";
    return file;
}

std::filesystem::path FindInterfaceFont(const std::filesystem::path& carried, std::string& error) {
    std::error_code missing;
    // With an error code the test does not throw; an unreadable path counts as missing and falls
    // through to fontconfig.
    if (!carried.empty() && std::filesystem::is_regular_file(carried, missing)) return carried;
    return FindInterfaceFont(error);
}

}  // namespace platform::sdl
