// DataFolderLock: one game per data folder.
//
// Holds an exclusive lock (flock) on "<data-dir>/driftwood.lock" for the life of the object, with the
// holder's process id written inside for the message a second game prints. The system drops the lock
// when the process ends, however it ends, so a killed game never leaves a stale lock behind.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace driftwood::platform {

class DataFolderLock {
  public:
    struct Result {
        std::unique_ptr<DataFolderLock> lock;  // set when this process now owns the folder
        std::string message;                   // why not, in one line
        explicit operator bool() const { return lock != nullptr; }
    };

    static Result Acquire(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace driftwood::platform
