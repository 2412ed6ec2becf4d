#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace platform {

/// The few file system calls the preferences store makes, POSIX style (-1 and errno on failure).
/// They sit behind this interface so that tests can fail any one of them at any point.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t Read(int descriptor, void* buffer, std::size_t size) = 0;
    virtual ssize_t Write(int descriptor, const void* data, std::size_t size) = 0;
    virtual int Fsync(int descriptor) = 0;
    virtual int Close(int descriptor) = 0;
    /// Replaces `to` if it exists.
    virtual int Rename(const char* from, const char* to) = 0;
    /// Fails with EEXIST if `to` exists.
    virtual int RenameNoReplace(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;
    virtual int Lstat(const char* path, struct stat* status) = 0;
    virtual int Fstat(int descriptor, struct stat* status) = 0;
    virtual int MakeDirectory(const char* path, mode_t mode) = 0;
};

/// The real calls.
class SystemFileOperations final : public FileOperations {
public:
    int Open(const char* path, int flags, mode_t mode) override;
    ssize_t Read(int descriptor, void* buffer, std::size_t size) override;
    ssize_t Write(int descriptor, const void* data, std::size_t size) override;
    int Fsync(int descriptor) override;
    int Close(int descriptor) override;
    int Rename(const char* from, const char* to) override;
    int RenameNoReplace(const char* from, const char* to) override;
    int Unlink(const char* path) override;
    int Lstat(const char* path, struct stat* status) override;
    int Fstat(int descriptor, struct stat* status) override;
    int MakeDirectory(const char* path, mode_t mode) override;
};

}  // namespace platform
