// MoveFileNoReplace: rename, link, or copy.
#include "platform/storage/file_move.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace driftwood::platform {
namespace {

// Closes the descriptor on the way out and keeps errno as the failure left it.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd < 0) return;
        const int saved = errno;
        close(fd);
        errno = saved;
    }
};

bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, static_cast<std::size_t>(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

bool CopyInto(int in, int out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return fsync(out) == 0 || errno == EINVAL || errno == ENOSYS;
        if (!WriteAll(out, buffer, got)) return false;
    }
}

}  // namespace

bool CopyThenDelete(const std::filesystem::path& from, const std::filesystem::path& to) {
    Descriptor in{open(from.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) return false;
    struct stat info {};
    if (fstat(in.fd, &info) != 0) return false;
    Descriptor out{open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777)};
    if (out.fd < 0) return false;  // EEXIST: the name is taken, and stays as it was
    const auto undo = [&] {
        const int saved = errno;
        unlink(to.c_str());
        errno = saved;
        return false;
    };
    if (!CopyInto(in.fd, out.fd)) return undo();
    if (close(out.fd) != 0) {
        out.fd = -1;
        return undo();
    }
    out.fd = -1;
    if (unlink(from.c_str()) != 0) return undo();
    return true;
}

bool MoveFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__  // the browser's file system has no renameat2
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
#endif
    // Without RENAME_NOREPLACE: link refuses an existing name just as atomically.
    if (link(from.c_str(), to.c_str()) == 0) {
        if (unlink(from.c_str()) == 0) return true;
        const int saved = errno;
        unlink(to.c_str());
        errno = saved;
        return false;
    }
    if (errno == EEXIST || errno == ENOENT) return false;
    // No hard links here (EPERM, EMLINK, ENOTSUP...): a copy, then the original goes.
    return CopyThenDelete(from, to);
}

}  // namespace driftwood::platform
