// DataFolderLock: flock on the folder's lock file.
#include "platform/storage/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace driftwood::platform {

// Claims a data folder for one process by taking a non-blocking flock on a file inside it. The
// returned object owns the descriptor, and closing that in the destructor gives the folder up; a
// failure comes back as a message with a null lock.
DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& dataDir) {
    Result result;
    std::error_code ec;
    // With ec this does not throw; if the folder is still missing, the open below fails and
    // supplies the message.
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path path = dataDir / "driftwood.lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.message = "cannot use the save folder " + dataDir.string() + ": " + std::strerror(errno);
        return result;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because pread and close may overwrite errno.
        const int error = errno;
        char holder[32] = {};
        const ssize_t n = pread(fd, holder, sizeof holder - 1, 0);
        close(fd);
        if (error == EWOULDBLOCK) {
            std::string pid = n > 0 ? std::string(holder, static_cast<std::size_t>(n)) : std::string();
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            result.message = "another game is already running on " + dataDir.string() +
                             (pid.empty() ? "" : " (process " + pid + ")") +
                             "; close it first, or give this one its own --data-dir";
        } else {
            result.message = "cannot lock the save folder " + dataDir.string() + ": " + std::strerror(error);
        }
        return result;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptied before writing, or a shorter id would leave old bytes behind: "678\n" over "12345\n"
    // would read "678\n5\n".
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    result.lock.reset(new DataFolderLock(fd));
    return result;
}

DataFolderLock::~DataFolderLock() {
    close(_fd);
}

}  // namespace driftwood::platform
