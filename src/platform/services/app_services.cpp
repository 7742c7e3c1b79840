// AppServices: URL launching, the stored device identifier.
#include "platform/services/app_services.hpp"

#ifdef __EMSCRIPTEN__
// EM_ASM blocks name their arguments $0, $1.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "platform/log/log.hpp"
#include "platform/storage/prefs_store.hpp"

namespace driftwood::platform {
namespace {

// Opens web and mail addresses in an outside program and keeps a random identifier in the
// preferences store. OpenURL checks the address and then hands an argument list to the launcher,
// which is SpawnDetached unless another was set. DeviceIdentifier returns the stored text if it
// has the right shape, and otherwise builds one from two 64-bit draws and stores it. SpawnDetached
// opens a browser tab under Emscripten; elsewhere it forks twice and learns through a pipe whether
// exec worked.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        // Only text is folded, so prefix must be given in lower case.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Checks the shape alone, not the version or variant digits. Upper-case hex fails, so an
// identifier stored that way is replaced.
bool LooksLikeUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

AppServices::AppServices(PrefsStore& prefs) : _prefs(prefs), _launcher(&AppServices::SpawnDetached) {}

void AppServices::SetLauncher(Launcher launcher) {
    // An empty launcher restores the default, so _launcher can be called without a check.
    _launcher = launcher ? std::move(launcher) : Launcher(&AppServices::SpawnDetached);
}

std::uint64_t AppServices::SystemEntropy() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void AppServices::SetEntropySource(EntropySource source) {
    _entropy = std::move(source);
}

bool AppServices::IsOpenableUrl(std::string_view url) {
    std::size_t schemeLength = 0;
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (StartsWithNoCase(url, scheme)) schemeLength = scheme.size();
    }
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    // xdg-open hands the text on to other programs: no spaces or control characters in an address.
    for (const char c : url) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the test below
        // as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool AppServices::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("OpenURL refused '{}': only http, https and mailto addresses are opened", url);
        return false;
    }
    if (!_launcher({"xdg-open", std::string(url)})) {
        Log::Warn("OpenURL could not start xdg-open for {}", url);
        return false;
    }
    return true;
}

std::string AppServices::DeviceIdentifier() {
    if (_prefs.Kind(DeviceIdKey) == PrefKind::String) {
        std::string stored = _prefs.GetString(DeviceIdKey);
        if (LooksLikeUuid(stored)) return stored;
        Log::Warn("stored device identifier '{}' is malformed; making a new one", stored);
    }
    const EntropySource draw = _entropy ? _entropy : EntropySource(&AppServices::SystemEntropy);
    std::uint64_t high = draw();
    std::uint64_t low = draw();
    // Bits 12 to 15 of high become the first digit of the third group, always 4; the top two bits
    // of low make the fourth group start with 8, 9, a or b.
    high = (high & ~0xf000ull) | 0x4000ull;            // version 4
    low = (low & ~(0xc0ull << 56)) | (0x80ull << 56);  // variant 10xx
    std::array<unsigned char, 16> bytes{};
    for (int i = 0; i < 8; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(high >> (56 - 8 * i));
        bytes[static_cast<std::size_t>(8 + i)] = static_cast<unsigned char>(low >> (56 - 8 * i));
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in
        // all, which LooksLikeUuid accepts on the next call.
        if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
        id.push_back(Hex[bytes[i] >> 4]);
        id.push_back(Hex[bytes[i] & 0xf]);
    }
    _prefs.SetString(DeviceIdKey, id);
    return id;
}

std::string_view AppServices::AppVersion() const {
    return DRIFTWOOD_VERSION;
}

bool AppServices::SpawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser opens the address in a tab that cannot reach ours.
    if (argv.size() != 2 || argv[0] != "xdg-open") return false;
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, argv[1].c_str());
    return true;
#else
    if (argv.empty()) return false;
    // Everything the children need is built before fork: after it, only async-signal-safe calls.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // execvp finds the end of the list by this null. The other pointers lead into argv's strings,
    // which must stay unchanged until the fork.
    args.push_back(nullptr);

    int errorPipe[2];
    // Close-on-exec makes a successful execvp close the grandchild's write end, which the parent
    // reads as end of file.
    if (pipe2(errorPipe, O_CLOEXEC) != 0) return false;

    const pid_t child = fork();
    if (child < 0) {
        close(errorPipe[0]);
        close(errorPipe[1]);
        return false;
    }
    if (child == 0) {
        close(errorPipe[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            // A session of its own detaches the program from our controlling terminal.
            setsid();
            sigset_t all;
            sigemptyset(&all);
            // The blocked-signal mask survives exec, so without this the program would start with
            // whatever our thread had blocked.
            sigprocmask(SIG_SETMASK, &all, nullptr);
            const int devNull = open("/dev/null", O_RDONLY);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                close(devNull);
            }
            dup2(STDERR_FILENO, STDOUT_FILENO);
            execvp(args[0], args.data());
            // Saved at once, since write may change errno.
            const int error = errno;
            [[maybe_unused]] const auto written = write(errorPipe[1], &error, sizeof error);
            // _exit skips the exit handlers and stdio buffers copied from the parent, which would
            // otherwise run or be flushed twice.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }

    // Must come before the read: while the parent holds a write end itself, the pipe never reports
    // end of file.
    close(errorPipe[1]);
    // The middle child exits at once; the browser is re-parented and never waited for.
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec; otherwise it carries execvp's errno.
    int execError = 0;
    ssize_t got;
    // Blocks only until the grandchild execs or exits. got is 0 after a successful exec and
    // sizeof(int) when an errno was sent.
    while ((got = read(errorPipe[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    close(errorPipe[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Warn("could not start {}: fork failed", argv[0]);
        return false;
    }
    if (got == static_cast<ssize_t>(sizeof execError)) {
        Log::Warn("could not start {}: {}", argv[0], std::strerror(execError));
        return false;
    }
    return true;
#endif
}

}  // namespace driftwood::platform
