// The driftwood executable: parse, then run headless or in a window.
#include "app/app.hpp"

#include <iostream>
#include <memory>

#include "app/browser_host.hpp"
#include "app/command_line.hpp"
#include "app/headless_loop.hpp"
#include "app/prefs_dump.hpp"
#include "app/runtime.hpp"
#include "platform/log/log.hpp"

#ifdef DRIFTWOOD_HAS_WINDOW
#include "render/window.hpp"
#include "render/window_app.hpp"
#endif

namespace driftwood::app {

namespace {

int RunInWindow(Runtime& runtime, const Options& options) {
#ifdef DRIFTWOOD_HAS_WINDOW
    render::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.screenshot = options.screenshot;
    window.frames = options.frames;
    window.shouldStop = [] { return Interrupted(); };
    const int code = render::RunWindowed(runtime.engine(), window);
    runtime.Shutdown();
    return code != 0 ? code : runtime.saveFailed() ? 3 : 0;
#else
    (void)runtime;
    (void)options;
    std::cerr << "driftwood: this build has no window (SDL2 was not found); run with --headless\n";
    return 1;
#endif
}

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

int Main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const Options& options = parsed.options;

    if (options.dumpPrefs) return DumpPrefs(options.dataDir, std::cout, std::cerr);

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
    if (!runtime->Start()) return 1;
#ifdef __EMSCRIPTEN__
    if (!options.headless) return RunInBrowser(std::move(runtime), options);
#endif
    if (!options.headless) return RunInWindow(*runtime, options);
    RunSummary summary = RunHeadless(*runtime);
    WriteSummary(summary, std::cout);
    // The reason is already on stderr (one line, from the shutdown).
    return runtime->saveFailed() ? 3 : 0;
}

}  // namespace driftwood::app
