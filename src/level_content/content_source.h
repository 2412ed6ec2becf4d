#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Reading content files from disk as outside input: every file is a regular file inside the
// content folder, read with a size cap, and nothing the folder holds can block, crash or fill
// memory.
namespace content_source {

/// Reads `file` whole. The file must be, once every link is resolved, a regular file inside
/// `folder` of at most `maxBytes`; a name with a NUL or over-long parts, a missing or
/// unreadable file, a directory, a device, a FIFO, a socket or a link out of the folder gives
/// nothing, with `fault` saying which ("expected ...; it is a FIFO"). Opened non-blocking and
/// checked by type before any byte is read, so a FIFO or a device never blocks or streams.
std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                    const std::filesystem::path& folder, std::size_t maxBytes,
                                    std::string& fault);

/// The entries named "*.json" directly in `folder`, of any type (the reader refuses what is not
/// a regular file, so a directory or a link named like a level is reported, not skipped), in
/// name order, at most `maxEntries`. `fault` is set when the folder cannot be read or holds
/// more entries than that.
std::vector<std::filesystem::path> JsonEntries(const std::filesystem::path& folder,
                                               std::size_t maxEntries, std::string& fault);

/// What kind of name `name` is as a file name: empty when it is usable, else why not
/// ("it holds a NUL", "it is longer than 255 bytes").
std::string FileNameProblem(const std::string& name);

}  // namespace content_source
