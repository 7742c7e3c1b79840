// DataFolderLock: flock on the folder's lock file.
#include "platform/storage/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace driftwood::platform {

namespace {

// The process that holds the lock, as the kernel says (/proc/locks), never the id written in the
// file: that one may belong to a game long gone whose successor has not written its own yet.
std::optional<long> LockHolder(int fd) {
    // Device and inode identify the file in /proc/locks, which lists no paths.
    struct stat file {};
    if (fstat(fd, &file) != 0) return std::nullopt;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 4711 08:02:131090 0 EOF"
        std::istringstream fields(line);
        std::string id, kind, mode, access, device;
        long pid = 0;
        // A line for a process still waiting has "->" before the kind, so it is skipped here and
        // only holders are matched.
        if (!(fields >> id >> kind >> mode >> access >> pid >> device) || kind != "FLOCK") continue;
        unsigned devMajor = 0, devMinor = 0;
        unsigned long long inode = 0;
        // Device numbers are hexadecimal, the inode decimal: "08:02:131090" gives 8, 2 and 131090.
        if (std::sscanf(device.c_str(), "%x:%x:%llu", &devMajor, &devMinor, &inode) != 3) continue;
        if (inode == file.st_ino && devMajor == major(file.st_dev) && devMinor == minor(file.st_dev) &&
            pid > 0)
            return pid;
    }
    return std::nullopt;
}

}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& dataDir) {
    Result result;
    std::error_code ec;
    // The error code is not read: if the folder could not be made, open fails below and its errno
    // goes into the message.
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path path = dataDir / "driftwood.lock";
    // No O_TRUNC, since the lock is not held yet and the file may carry a running game's id.
    // O_CLOEXEC keeps an exec'd child from inheriting the descriptor and holding the lock after
    // this process ends.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.message = "cannot use the save folder " + dataDir.string() + ": " + std::strerror(errno);
        return result;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because LockHolder and close may overwrite errno.
        const int error = errno;
        const std::optional<long> holder = LockHolder(fd);
        close(fd);
        if (error == EWOULDBLOCK) {
            result.message = "another game is already running on " + dataDir.string() +
                             (holder ? " (process " + std::to_string(*holder) + ")" : "") +
                             "; close it first, or give this one its own --data-dir";
        } else {
            result.message = "cannot lock the save folder " + dataDir.string() + ": " + std::strerror(error);
        }
        return result;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptied first so that a shorter id leaves no old digits behind. A failure here is tolerated:
    // the flock is what excludes other games, not the text.
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    result.lock.reset(new DataFolderLock(fd));
    return result;
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor drops the flock; the file itself stays on disk for the next Acquire.
    close(_fd);
}

}  // namespace driftwood::platform
