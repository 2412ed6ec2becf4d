#include "level_content/content_report.h"

std::string ContentError::Text() const {
    return file + ": " + (path.empty() ? std::string("/") : path) + ": " + message;
}

void ContentReport::Add(std::string file, std::string path, std::string message) {
    errors_.push_back({std::move(file), std::move(path), std::move(message)});
}

std::string ContentReport::Text() const {
    std::string text;
    for (const ContentError& error : errors_) text += error.Text() + "\n";
    return text;
}
