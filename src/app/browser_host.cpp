// The browser host: one WindowLoop step per animation frame, the saves handed to IndexedDB as
// they are written, the canvas fitted to the page, and the page's hide events told to the game.
#include "app/browser_host.hpp"

#ifdef __EMSCRIPTEN__
// EM_ASM blocks name their arguments $0, $1.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/frame_budget.hpp"
#include "app/recording_setup.hpp"
#include "app/runtime.hpp"
#include "characters/owner_controller.hpp"
#include "core/data_manager.hpp"
#include "game/game_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/replay/frame_player.hpp"
#include "platform/replay/frame_recorder.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "publisher/setting_manager.hpp"
#include "render/window_app.hpp"

namespace driftwood::app {

namespace {

struct BrowserHost {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<render::WindowLoop> loop;
    int layoutSerial = -1;
    int width = 0, height = 0;  // the canvas, in points
    FrameBudget budget;
    double lastFrame = 0.0;  // ms
    bool capture = false;    // a screenshot run keeps the size it was asked for
    std::string probe;
};

BrowserHost* g_host = nullptr;

// Hands what changed in the data folder to IndexedDB (web/save_store.js): the store's own files
// after every frame, every file when the page hides or the game ends.
void Persist(bool everything) {
    EM_ASM(
        {
            if (Module.driftwoodStore) Module.driftwoodStore.persist(!!$0);
        },
        everything);
}

// The canvas follows the page (web/pre.js measures it): a resize, a turned phone.
void FitCanvas(BrowserHost& host) {
    const int serial = EM_ASM_INT({ return Module.driftwoodLayout ? Module.driftwoodLayout().serial : 0; });
    if (serial == host.layoutSerial) return;
    host.layoutSerial = serial;
    host.width = EM_ASM_INT({ return Module.driftwoodLayout().width; });
    host.height = EM_ASM_INT({ return Module.driftwoodLayout().height; });
    host.budget.Reset(static_cast<float>(EM_ASM_DOUBLE({ return Module.driftwoodLayout().ratio; })));
    host.loop->FitCanvas(host.width, host.height, host.budget.pixelRatio());
    host.loop->SetMultisampling(host.budget.multisampling());
}

// The picture gives way when frames come too slowly (FrameBudget).
void FollowBudget(BrowserHost& host) {
    const double now = emscripten_get_now();
    const double seconds = host.lastFrame > 0.0 ? (now - host.lastFrame) / 1000.0 : 0.0;
    host.lastFrame = now;
    if (seconds <= 0.0 || !host.budget.Frame(seconds)) return;
    host.loop->FitCanvas(host.width, host.height, host.budget.pixelRatio());
    host.loop->SetMultisampling(host.budget.multisampling());
    platform::Log::Info("frames took {:.0f} ms: drawn at pixel ratio {:.2f}, {}", seconds * 1000.0,
                        host.budget.pixelRatio(),
                        host.budget.multisampling() ? "multisampled" : "no multisampling");
}

void End(BrowserHost& host) {
    emscripten_cancel_main_loop();
    int code = host.loop ? host.loop->exitCode() : 1;
    host.loop.reset();
    host.runtime->Shutdown();
    code = ReplayVerdict(*host.runtime, code);
    if (const platform::replay::FramePlayer* player = host.runtime->player())
        EM_ASM({ Module.driftwoodVerdict = UTF8ToString($0); }, player->Verdict().c_str());
    Persist(true);
    TellPageExited(code);
}

void Frame(void* arg) {
    auto& host = *static_cast<BrowserHost*>(arg);
    if (!host.capture) {
        FitCanvas(host);
        FollowBudget(host);
    }
    const bool more = host.loop->Step();
    Persist(false);
    if (!more) End(host);
}

}  // namespace

void AskRecordingDownload() {
    EM_ASM({
        setTimeout(
            function() { Module._driftwood_download_recording(); }, 0);
    });
}

void TellPageExited(int code) {
    EM_ASM(
        {
            if (Module.driftwoodExit) Module.driftwoodExit($0);
        },
        code);
}

int RunInBrowser(std::unique_ptr<Runtime> runtime, const Options& options) {
    auto* host = new BrowserHost();  // lives as long as the page
    host->runtime = std::move(runtime);
    host->capture = !options.screenshot.empty();
    render::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.screenshot = options.screenshot.string();
    window.frames = options.frames;
    window.pace = false;
    window.adaptSamples = false;  // the page's own frame budget turns them off (SetMultisampling)
    int code = 0;
    host->loop = render::WindowLoop::Open(host->runtime->engine(), window, &code, host->runtime->tap());
    if (!host->loop) {
        End(*host);
        return code;
    }
    g_host = host;
    emscripten_set_main_loop_arg(Frame, host, 0, 1);
    return 0;
}

}  // namespace driftwood::app

extern "C" {

// The page is hidden or going (visibilitychange, pagehide): the game saves now, and the save is
// handed to IndexedDB before this returns to the browser.
EMSCRIPTEN_KEEPALIVE void driftwood_page_hidden() {
    using driftwood::app::g_host;
    if (!g_host || !g_host->loop) return;
    g_host->loop->SetPaused(true);
    driftwood::app::Persist(true);
}

// The run's recording as it stands, handed to the player as a file download (a bug report). Between
// frames: the recording is written out up to the last whole frame first.
EMSCRIPTEN_KEEPALIVE void driftwood_download_recording() {
    using driftwood::app::g_host;
    if (!g_host) return;
    driftwood::platform::replay::FrameRecorder* recorder = g_host->runtime->recorder();
    if (!recorder) return;
    recorder->Flush();
    const std::string path = recorder->path().string();
    EM_ASM(
        {
            var path = UTF8ToString($0);
            var link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([FS.readFile(path)], {
                type:
                    'application/octet-stream'
            }));
            link.download = path.substring(path.lastIndexOf('/') + 1);
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(
                function() { URL.revokeObjectURL(link.href); }, 60000);
            Module.driftwoodDownloads = (Module.driftwoodDownloads || 0) + 1;
        },
        path.c_str());
}

EMSCRIPTEN_KEEPALIVE void driftwood_page_shown() {
    using driftwood::app::g_host;
    if (g_host && g_host->loop) g_host->loop->SetPaused(false);
}

// A small JSON view of the running game for the browser test: frames, the player's position
// on the deck, the gold count, the player's level, the seconds of play a save would record and
// the screen size the game lays out for, and where the settings panel's download button is.
EMSCRIPTEN_KEEPALIVE const char* driftwood_probe() {
    using driftwood::app::g_host;
    if (!g_host || !g_host->loop) return "{}";
    auto& engine = g_host->runtime->engine();
    std::string player = "null";
    int gold = 0;
    if (auto* owner = engine.FindObjectOfType<driftwood::characters::OwnerController>()) {
        const auto p = owner->transform().Position();
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "[%.3f,%.3f,%.3f]", p.x, p.y, p.z);
        player = buffer;
        if (owner->gold) gold = owner->gold->Value();
    }
    int level = 0;
    if (auto* signals = engine.services().signals)
        if (auto* value = signals->FindSharedInt("playerLevel")) level = value->Value();
    double played = 0.0;
    if (auto* game = engine.FindObjectOfType<driftwood::game::GameManager>(); game && game->dataManager)
        played = game->dataManager->GameSeconds();
    const glm::vec2 screen = engine.input().screenSize;
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, ",\"seconds\":%.4f,\"screen\":[%.0f,%.0f]", played, screen.x,
                  screen.y);
    // Where the settings panel's "Download recording" is on screen while the panel shows it.
    std::string download = "null";
    if (auto* settings = engine.FindObjectOfType<driftwood::publisher::SettingManager>())
        if (driftwood::platform::Button* button = settings->bDownloadRecording.Get();
            button && button->gameObject().activeInHierarchy())
            if (auto* rect = button->gameObject().GetComponent<driftwood::platform::RectTransform>()) {
                const glm::vec2 c = rect->ScreenRect().center();
                download = "[" + std::to_string(c.x) + "," + std::to_string(c.y) + "]";
            }
    g_host->probe = "{\"frame\":" + std::to_string(g_host->loop->frame()) + ",\"player\":" + player +
                    ",\"gold\":" + std::to_string(gold) + ",\"level\":" + std::to_string(level) + numbers +
                    ",\"download\":" + download + "}";
    return g_host->probe.c_str();
}
}

#endif
