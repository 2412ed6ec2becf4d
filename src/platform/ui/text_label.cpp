/*
 * Formats label text through a fixed stack buffer, cutting what does not fit.
 */
#include "platform/ui/text_label.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace platform {

void TextLabel::SetFormatted(const char* format, ...) {
    char line[kTextRoom];
    std::va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (written < 0) {
        text.clear();
        return;
    }
    // The return value is the uncut length: 100 keeps 63 characters.
    text.assign(line, std::min(static_cast<std::size_t>(written), sizeof line - 1));
}

}  // namespace platform
