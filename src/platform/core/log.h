#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

/// Lines below this level are dropped (the command line's --log-level).
void SetMinimumLevel(Level level);
Level MinimumLevel();

/// While alive, every log line is recorded here instead of being printed (tests).
class Capture {
public:
    struct Line {
        Level level;
        std::string text;
    };

    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    /// Lines of `level` whose text contains `fragment`.
    int Count(Level level, std::string_view fragment = {}) const;
    void Clear() { lines_.clear(); }

private:
    friend void Write(Level, std::string_view);
    std::vector<Line> lines_;
    Capture* previous_;
};

}  // namespace platform::log
