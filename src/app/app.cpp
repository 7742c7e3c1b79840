// The driftwood executable: parse, then run headless or in a window.
#include "app/app.hpp"

#include <future>
#include <iostream>
#include <memory>
#include <string>

#include "app/browser_host.hpp"
#include "app/command_line.hpp"
#include "app/headless_loop.hpp"
#include "app/prefs_dump.hpp"
#include "app/recording_setup.hpp"
#include "app/runtime.hpp"
#include "platform/log/log.hpp"

#ifdef DRIFTWOOD_HAS_WINDOW
#include "render/window.hpp"
#include "render/window_app.hpp"
#endif

namespace driftwood::app {

namespace {

#ifndef __EMSCRIPTEN__
// Builds the game and runs it in a window. The game is built on a worker while the window opens:
// neither needs the other before the first frame, and both take a while.
int StartInWindow(Runtime& runtime, const Options& options) {
#ifdef DRIFTWOOD_HAS_WINDOW
    render::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.screenshot = options.screenshot;
    window.frames = options.frames;
    // --seconds in the window too: a recorded minute of play under Xvfb, say.
    window.shouldStop = [&runtime, seconds = options.seconds] {
        return Interrupted() || (seconds >= 0 && runtime.engine().time().time + 1e-9 >= seconds);
    };
    // The content first, here: its errors end the run before a window opens, and its check
    // mutes the console, which the window's side must not be caught in.
    if (!runtime.LoadContent()) return 1;
    std::future<bool> started = std::async(std::launch::async, [&runtime] { return runtime.Start(); });
    std::string error;
    int code = 1;
    std::unique_ptr<render::WindowLoop> loop = render::WindowLoop::Prepare(window, &error, &code);
    if (!started.get()) return 1;  // the reason is on stderr
    if (!loop) {
        platform::Log::Error("{}", error);
        runtime.Shutdown();
        return code;
    }
    loop->Start(runtime.engine(), runtime.tap());
    while (loop->Step()) {
    }
    code = loop->exitCode();
    loop.reset();
    runtime.Shutdown();
    return code != 0 ? code : runtime.saveFailed() ? 3 : 0;
#else
    (void)runtime;
    (void)options;
    std::cerr << "driftwood: this build has no window (SDL2 was not found); run with --headless\n";
    return 1;
#endif
}
#endif

// A screenshot needs no one to watch: SDL's offscreen surface will do.
bool DisplayAvailable(bool offscreenOk) {
#ifdef DRIFTWOOD_HAS_WINDOW
    return render::Window::DisplayAvailable(offscreenOk);
#else
    (void)offscreenOk;
    return false;
#endif
}

}  // namespace

// --record, --replay and the window's own recording. Returns the exit code of a refusal.
std::optional<int> SetUpRecording(Runtime& runtime, std::optional<LoadedReplay>& replay,
                                  const Options& options) {
    if (replay) {
        if (!runtime.LoadContent()) return 1;
        if (auto foreign = ForeignRecording(replay->header, runtime.ContentFingerprint())) {
            if (!options.replayAnyBuild) {
                std::cerr << "driftwood: --replay: " << *foreign
                          << "; --replay-any-build plays it up to where it differs\n";
                return 2;
            }
            std::cerr << "driftwood: " << *foreign << "; playing it up to where it differs\n";
        }
        runtime.ReplayFrom(replay->header, std::move(replay->stream), std::move(replay->damage));
    } else if (!options.record.empty()) {
        runtime.RecordInto(options.record, true);
    } else if (!options.headless && !options.noRecord && options.screenshot.empty()) {
        runtime.RecordIntoRing();
#ifdef __EMSCRIPTEN__  // the page hands it out from the settings panel
        runtime.OfferRecordingDownload(&AskRecordingDownload);
#endif
    }
    return std::nullopt;
}

int Main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    Options options = parsed.options;

    if (options.dumpPrefs) return DumpPrefs(options.dataDir, std::cout, std::cerr);

    // A replay is the recorded run: its settings, in a folder of its own unless one is named.
    std::optional<LoadedReplay> replay;
    if (!options.replay.empty()) {
        replay = LoadReplay(options.replay, std::cerr);
        if (!replay) return 2;
        ApplyHeader(replay->header, options);
        if (!options.dataDirGiven) {
            options.dataDir = MakeReplayFolder();
            std::cerr << "driftwood: replaying into " << options.dataDir.string() << "\n";
        }
    }

    platform::Log::SetLevel(options.verbose    ? platform::LogLevel::Debug
                            : options.headless ? platform::LogLevel::Warn
                                               : platform::LogLevel::Info);
    if (!options.headless && !DisplayAvailable(!options.screenshot.empty())) {
        std::cerr
            << "driftwood: no display to open a window on; run it with --headless (or under xvfb-run)\n";
        return 1;
    }

    InstallInterruptHandler();
    // On the heap: the browser's loop outlives this function's frame.
    auto runtime = std::make_unique<Runtime>(options);
    if (auto refused = SetUpRecording(*runtime, replay, options)) return *refused;
#ifdef __EMSCRIPTEN__
    if (!runtime->Start()) return 1;
    if (!options.headless) return RunInBrowser(std::move(runtime), options);
#else
    if (!options.headless) return ReplayVerdict(*runtime, StartInWindow(*runtime, options));
    if (!runtime->Start()) return 1;
#endif
    RunSummary summary = RunHeadless(*runtime);
    WriteSummary(summary, std::cout);
    // The reason is already on stderr (one line, from the shutdown).
    return ReplayVerdict(*runtime, runtime->saveFailed() ? 3 : 0);
}

}  // namespace driftwood::app
