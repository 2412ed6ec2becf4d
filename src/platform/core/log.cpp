/*
 * Sends each log line either to a capture or to stderr. Info, Warning and Error all go through
 * Write, which hands the line to the newest live Capture if there is one. Captures form a stack
 * linked by previous_ with activeCapture on top, so they must be destroyed in reverse order of
 * creation.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace platform::log {
namespace {

Level minimumLevel = Level::Info;
Capture* activeCapture = nullptr;

const char* Prefix(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "log";
}

}  // namespace

void Write(Level level, std::string_view message) {
    // Comes before the level check, so a capture also records lines below minimumLevel.
    if (activeCapture) {
        activeCapture->lines_.push_back({level, std::string(message)});
        return;
    }
    if (level < minimumLevel) return;
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
}

void Info(std::string_view message) {
    Write(Level::Info, message);
}
void Warning(std::string_view message) {
    Write(Level::Warning, message);
}
void Error(std::string_view message) {
    Write(Level::Error, message);
}

void SetMinimumLevel(Level level) {
    minimumLevel = level;
}
Level MinimumLevel() {
    return minimumLevel;
}

Capture::Capture() : previous_(activeCapture) {
    activeCapture = this;
}

Capture::~Capture() {
    activeCapture = previous_;
}

int Capture::Count(Level level, std::string_view fragment) const {
    int count = 0;
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace platform::log
