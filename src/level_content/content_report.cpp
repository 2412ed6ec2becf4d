#include "level_content/content_report.h"

#include <cstdio>

namespace {

// A file name as a report line shows it: a control character in it (a newline, a NUL) is
// written as \u00XX, so each fault stays one whole line.
std::string Printable(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(c));
            shown += code;
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

std::string ContentError::Text(const char* severity) const {
    const int shownLine = line > 0 ? line : 1;
    const int shownColumn = line > 0 && column > 0 ? column : 1;
    return Printable(file) + ":" + std::to_string(shownLine) + ":" + std::to_string(shownColumn) +
           ": " + severity + ": " + (path.empty() ? std::string("/") : path) + ": " + message;
}

void ContentReport::Add(std::string file, std::string path, std::string message, int line,
                        int column) {
    errors_.push_back({std::move(file), std::move(path), std::move(message), line, column});
}

void ContentReport::Warn(std::string file, std::string path, std::string message, int line,
                         int column) {
    warnings_.push_back({std::move(file), std::move(path), std::move(message), line, column});
}

std::string ContentReport::Text() const {
    std::string text;
    for (const ContentError& error : errors_) text += error.Text("error") + "\n";
    for (const ContentError& warning : warnings_) text += warning.Text("warning") + "\n";
    return text;
}
