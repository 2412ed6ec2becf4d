#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// A file the program writes for someone else to read (a trace, a recording, a picture, event
/// lines), opened only once the run knows it will play and written so that a reader never finds
/// it torn.
///
/// What may stand at the path: nothing (the file is made), a regular file the user may write
/// (mode bits count, even for the super-user), a link to either (the file it names is written),
/// or a character device such as a terminal or /dev/null, which is written directly. A pipe, a
/// socket, a directory, a block device, a dangling link and a read-only file are refused with a
/// reason, so no open ever waits for a reader.
///
/// Two ways of writing:
/// - `Whole`: the bytes go to a temporary file beside the target ("<name>.tmp.<pid>.<n>"),
///   which `Commit` syncs and renames over it; until then the target keeps its old bytes, and a
///   failed or abandoned file leaves no temporary behind.
/// - `Lines` (truncating) and `AppendLines`: written in place, one whole line per `Write`; a
///   line that cannot be written whole is cut off again, so the file always ends on a whole
///   line however the run ends.
///
/// Every failure is kept: `Failed` and `Failure` say what went wrong first, and writes after it
/// do nothing.
class OutputFile {
public:
    enum class Kind { Whole, Lines, AppendLines };

    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Opens `target`; false with the reason (also in `Failure`) when it cannot be written.
    bool Open(const std::filesystem::path& target, Kind kind);
    bool IsOpen() const { return descriptor_ >= 0; }
    /// Writes `bytes` (in the line kinds, whole lines ending in a newline); false once failed.
    bool Write(std::string_view bytes);
    /// Finishes the file: a `Whole` file is synced and renamed into place, a line file closed.
    /// False when anything failed since `Open`.
    bool Commit();
    /// Drops a `Whole` file's temporary, leaving the target as it was; closes a line file.
    void Abandon();

    bool Failed() const { return !failure_.empty(); }
    /// "cannot write /tmp/t.jsonl: No space left on device"; empty while all went well.
    const std::string& Failure() const { return failure_; }
    const std::filesystem::path& Target() const { return target_; }

private:
    bool Fail(const std::string& what);
    void CloseDescriptor();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    Kind kind_ = Kind::Whole;
    int descriptor_ = -1;
    bool direct_ = false;
    long long goodBytes_ = 0;
    std::string failure_;
};

/// Removes the temporaries that processes which no longer run left beside `target` (a save of
/// theirs was cut short): files named "<name>.tmp.<pid>...", where <pid> is not this process
/// and no process has that id. Returns how many it removed.
int RemoveStaleTemporaries(const std::filesystem::path& target);

}  // namespace platform
