/*
 * Forwards each operation to its POSIX call and leaves errno for the caller to read. Open, Read
 * and Write repeat while a signal interrupts them; the other calls are made once.
 */
#include "platform/core/file_operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

int SystemFileOperations::Open(const char* path, int flags, mode_t mode) {
    int descriptor;
    do descriptor = ::open(path, flags, mode);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

ssize_t SystemFileOperations::Read(int descriptor, void* buffer, std::size_t size) {
    ssize_t count;
    do count = ::read(descriptor, buffer, size);
    while (count < 0 && errno == EINTR);
    return count;
}

// May write fewer bytes than asked, so the caller has to compare the count with size.
ssize_t SystemFileOperations::Write(int descriptor, const void* data, std::size_t size) {
    ssize_t count;
    do count = ::write(descriptor, data, size);
    while (count < 0 && errno == EINTR);
    return count;
}

int SystemFileOperations::Fsync(int descriptor) {
    return ::fsync(descriptor);
}

// Not repeated on EINTR: Linux has already released the descriptor by then, and its number may
// belong to another file.
int SystemFileOperations::Close(int descriptor) {
    return ::close(descriptor);
}

int SystemFileOperations::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int SystemFileOperations::RenameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    // Only EINVAL and ENOSYS lead on to the link method; other errors, EEXIST included, go
    // straight back to the caller.
    const int result = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    if (result == 0 || (errno != EINVAL && errno != ENOSYS)) return result;
#endif
    // A file system (or C library) without the flag: a hard link fails on an existing name
    // just the same.
    if (::link(from, to) != 0) return -1;
    // Until this succeeds both names refer to the same file, so a failure here returns -1 with
    // `to` already in place.
    return ::unlink(from);
}

int SystemFileOperations::Unlink(const char* path) {
    return ::unlink(path);
}

int SystemFileOperations::Lstat(const char* path, struct stat* status) {
    return ::lstat(path, status);
}

int SystemFileOperations::Fstat(int descriptor, struct stat* status) {
    return ::fstat(descriptor, status);
}

int SystemFileOperations::MakeDirectory(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

}  // namespace platform
