// Runs the built game as a child process (no shell) and collects what it printed.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace driftwood::testing {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Both pipes are drained by temporary files so a chatty child can never block on a full pipe.
inline ProgramResult RunProgram(const std::vector<std::string>& args) {
    char outName[] = "/tmp/driftwood-out-XXXXXX";
    char errName[] = "/tmp/driftwood-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    ProgramResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    lseek(outFd, 0, SEEK_SET);
    lseek(errFd, 0, SEEK_SET);
    result.out = ReadAll(outFd);
    result.err = ReadAll(errFd);
    close(outFd);
    close(errFd);
    unlink(outName);
    unlink(errName);
    return result;
}

// DRIFTWOOD_BIN overrides the binary the build made.
inline const char* GameBinary() {
    const char* bin = std::getenv("DRIFTWOOD_BIN");
#ifdef DRIFTWOOD_BIN_PATH
    if (!bin) bin = DRIFTWOOD_BIN_PATH;
#endif
    return bin && access(bin, X_OK) == 0 ? bin : nullptr;
}

}  // namespace driftwood::testing
