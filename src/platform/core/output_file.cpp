/*
 * Writes output files so that a failure does not leave half-written content at the target. Open
 * follows links, refuses unsuitable targets and picks a route: straight to a character device,
 * into a temporary beside the target, or in place. Write sends bytes to that descriptor, and
 * Commit closes it, syncing first and renaming afterwards when there is a temporary. The first
 * failure stays in failure_ and blocks writes until the next Open. Abandon is the shared cleanup,
 * also run by the destructor and at the start of Open.
 */
#include "platform/core/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Asked only about types Open refuses, so regular files and character devices have no case here.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISBLK(mode)) return "a block device";
    return "not a regular file";
}

// Clears just the one flag and writes the others back, so O_APPEND survives for AppendLines.
bool ClearNonBlocking(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Writes all of `bytes`, retrying what a signal interrupted; the error number, or 0.
int WriteAll(int descriptor, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so it is reported as a full disk; looping on it
        // might never end.
        if (count <= 0) return count < 0 ? errno : ENOSPC;
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

}  // namespace

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::Fail(const std::string& what) {
    // Later failures are often results of the first, so only the first is kept. Returning false
    // lets callers fail in one statement.
    if (failure_.empty()) failure_ = "cannot write " + target_.string() + ": " + what;
    return false;
}

void OutputFile::CloseDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

bool OutputFile::Open(const fs::path& target, Kind kind) {
    // An object can be opened again: an earlier file that was not committed is closed and its
    // temporary removed before the state is reset.
    Abandon();
    failure_.clear();
    kind_ = kind;
    target_ = target;
    goodBytes_ = 0;
    direct_ = false;

    struct stat status {};
    bool exists = false;
    if (::lstat(target_.c_str(), &status) == 0) {
        exists = true;
        if (S_ISLNK(status.st_mode)) {
            std::error_code error;
            // Resolves the whole chain of links, so the rename in Commit replaces the file at its
            // end and the link itself stays.
            const fs::path resolved = fs::canonical(target_, error);
            if (error) return Fail("it is a link to nothing usable (" + error.message() + ")");
            if (::lstat(resolved.c_str(), &status) != 0) return Fail(std::strerror(errno));
            target_ = resolved;
        }
        if (S_ISCHR(status.st_mode)) {
            direct_ = true;
        } else if (!S_ISREG(status.st_mode)) {
            return Fail("it is " + KindOf(status.st_mode) +
                        " (an output is a regular file or a "
                        "terminal)");
        } else if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                   ::access(target_.c_str(), W_OK) != 0) {
            // The mode bits too: the super-user may write anything, but a file made read-only
            // by hand is a wish not to have it replaced.
            return Fail("it is read-only");
        }
    } else if (errno != ENOENT) {
        return Fail(std::strerror(errno));
    }

    if (direct_) {
        // Non-blocking to open, so nothing waits; blocking again to write, as a terminal is.
        descriptor_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor_ < 0) return Fail(std::strerror(errno));
        if (::fstat(descriptor_, &status) != 0 || !S_ISCHR(status.st_mode) ||
            !ClearNonBlocking(descriptor_)) {
            CloseDescriptor();
            return Fail("it changed while it was opened");
        }
        return true;
    }

    if (kind_ == Kind::Whole) {
        RemoveStaleTemporaries(target_);
        // O_EXCL refuses a name already in use, and the next number is tried: for out.txt and
        // process 42, out.txt.tmp.42.0 and then out.txt.tmp.42.1.
        for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
            temporary_ = target_;
            temporary_ += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(attempt);
            descriptor_ = ::open(temporary_.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (descriptor_ < 0 && errno != EEXIST) {
                // Saved first, because clearing the path might change errno.
                const int error = errno;
                temporary_.clear();
                return Fail(std::strerror(error));
            }
        }
        if (descriptor_ < 0) {
            temporary_.clear();
            return Fail("no free temporary name beside it");
        }
        // The replacement keeps the permissions the user gave the file it replaces.
        if (exists) ::fchmod(descriptor_, status.st_mode & 07777);
        return true;
    }

    const int mode = kind_ == Kind::AppendLines ? O_APPEND : O_TRUNC;
    descriptor_ =
        ::open(target_.c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | mode, 0666);
    if (descriptor_ < 0) return Fail(std::strerror(errno));
    // The earlier checks looked at the path, which may name something else by now; this one looks
    // at what was really opened.
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode) ||
        !ClearNonBlocking(descriptor_)) {
        CloseDescriptor();
        return Fail("it changed while it was opened");
    }
    goodBytes_ = status.st_size;
    return true;
}

bool OutputFile::Write(std::string_view bytes) {
    if (descriptor_ < 0 || Failed()) return false;
    const bool lines = kind_ != Kind::Whole && !direct_;
    // Another writer may append to the same file between our lines.
    if (lines && kind_ == Kind::AppendLines) goodBytes_ = ::lseek(descriptor_, 0, SEEK_END);
    if (const int error = WriteAll(descriptor_, bytes); error != 0) {
        // Cut a partly written line off again, so the file ends on a whole one.
        if (lines && goodBytes_ >= 0) {
            [[maybe_unused]] const int ignored = ::ftruncate(descriptor_, goodBytes_);
        }
        return Fail(std::strerror(error));
    }
    goodBytes_ += static_cast<long long>(bytes.size());
    return true;
}

bool OutputFile::Commit() {
    if (descriptor_ < 0) return false;
    if (Failed()) {
        Abandon();
        return false;
    }
    if (kind_ == Kind::Whole && !direct_) {
        // The data must reach the disk before the rename, or a crash could leave the target's name
        // on incomplete content.
        if (::fsync(descriptor_) != 0) {
            Fail(std::strerror(errno));
            Abandon();
            return false;
        }
        const int closed = ::close(descriptor_);
        // Cleared whatever close returned, so that the destructor does not close the same number
        // again, which could by then belong to another file.
        descriptor_ = -1;
        if (closed != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
            Fail(std::strerror(errno));
            ::unlink(temporary_.c_str());
            temporary_.clear();
            return false;
        }
        // The temporary's name no longer exists after the rename, so Abandon must have nothing
        // left to unlink.
        temporary_.clear();
        return true;
    }
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) return Fail(std::strerror(errno));
    return true;
}

void OutputFile::Abandon() {
    CloseDescriptor();
    // Only a Whole file sets temporary_, so for the other routes this just closes the descriptor.
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

int RemoveStaleTemporaries(const fs::path& target) {
    // A bare file name has no parent path, and its temporaries lie in the current directory.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + ".tmp.";
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const char* digits = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        long pid = 0;
        const auto [rest, parsed] = std::from_chars(digits, last, pid);
        // For out.txt, the name out.txt.tmp.42.0 gives process 42 and passes, while
        // out.txt.tmp.old and out.txt.tmp.42x are left alone.
        if (parsed != std::errc() || pid <= 0 || (rest != last && *rest != '.')) continue;
        if (pid == static_cast<long>(::getpid())) continue;
        // Signal 0 only tests whether the process exists. Just ESRCH means it does not; EPERM, for
        // one, means it runs under another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        struct stat status {};
        // lstat does not follow links, so a link or directory with a matching name is kept.
        if (::lstat(it->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
