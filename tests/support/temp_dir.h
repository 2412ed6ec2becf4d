#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

/// A fresh folder of its own under the system's temporary folder, removed with everything in it
/// when the guard goes. Each instance is unique, also across test processes running at once.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    /// A path inside the folder (nothing is created).
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
