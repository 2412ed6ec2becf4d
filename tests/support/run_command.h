#pragma once

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace testing_support {

/// Runs a shell command line; returns its exit status (-1 if it did not exit) and appends what it
/// printed on either stream to `output`.
inline int RunCommand(const std::string& commandLine, std::string& output) {
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
