// The browser host: one WindowLoop step per animation frame, the store written back to
// IndexedDB whenever its file changed, and the page's hide events told to the game.
#include "app/browser_host.hpp"

#ifdef __EMSCRIPTEN__
// EM_ASM blocks name their arguments $0, $1.
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/runtime.hpp"
#include "characters/owner_controller.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/signals/shared_values.hpp"
#include "platform/signals/signal_registry.hpp"
#include "render/window_app.hpp"

namespace driftwood::app {

namespace {

struct BrowserHost {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<render::WindowLoop> loop;
    std::filesystem::path store;
    std::filesystem::file_time_type storeTime{};
    std::uintmax_t storeSize = 0;
    std::string probe;
};

BrowserHost* g_host = nullptr;

// Writes MEMFS back to IndexedDB; one sync at a time, a change during one syncs again after.
void SyncStore() {
    EM_ASM({
        if (Module.driftwoodSyncing) {
            Module.driftwoodSyncAgain = true;
            return;
        }
        Module.driftwoodSyncing = true;
        FS.syncfs(
            false, function sync(err) {
                if (err) console.warn('driftwood: the save could not reach IndexedDB: ' + err);
                if (Module.driftwoodSyncAgain) {
                    Module.driftwoodSyncAgain = false;
                    FS.syncfs(false, sync);
                    return;
                }
                Module.driftwoodSyncing = false;
                Module.driftwoodSynced = (Module.driftwoodSynced || 0) + 1;
            });
    });
}

void SyncIfSaved(BrowserHost& host) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(host.store, ec);
    if (ec) return;
    const auto size = std::filesystem::file_size(host.store, ec);
    if (ec || (time == host.storeTime && size == host.storeSize)) return;
    // A journal beside the store means a write is under way; wait for it to finish.
    if (std::filesystem::exists(host.store.string() + "-journal", ec)) return;
    host.storeTime = time;
    host.storeSize = size;
    SyncStore();
}

void End(BrowserHost& host) {
    emscripten_cancel_main_loop();
    const int code = host.loop ? host.loop->exitCode() : 1;
    host.loop.reset();
    host.runtime->Shutdown();
    SyncIfSaved(host);
    EM_ASM(
        {
            if (Module.driftwoodExit) Module.driftwoodExit($0);
        },
        code);
}

void Frame(void* arg) {
    auto& host = *static_cast<BrowserHost*>(arg);
    const bool more = host.loop->Step();
    SyncIfSaved(host);
    if (!more) End(host);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (g_host && g_host->loop) {
        g_host->loop->SetPaused(event->hidden);
        SyncIfSaved(*g_host);
    }
    return EM_FALSE;
}

}  // namespace

int RunInBrowser(std::unique_ptr<Runtime> runtime, const Options& options) {
    auto* host = new BrowserHost();  // lives as long as the page
    host->runtime = std::move(runtime);
    host->store = options.dataDir / "prefs.sqlite";
    render::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.screenshot = options.screenshot.string();
    window.frames = options.frames;
    window.pace = false;
    int code = 0;
    host->loop = render::WindowLoop::Open(host->runtime->engine(), window, &code, host->runtime->tap());
    if (!host->loop) {
        End(*host);
        return code;
    }
    g_host = host;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_main_loop_arg(Frame, host, 0, 1);
    return 0;
}

}  // namespace driftwood::app

extern "C" {

// The page hides for good (pagehide): save now and write the store back.
EMSCRIPTEN_KEEPALIVE void driftwood_page_hidden() {
    using driftwood::app::g_host;
    if (!g_host || !g_host->loop) return;
    g_host->loop->SetPaused(true);
    driftwood::app::SyncIfSaved(*g_host);
}

// A small JSON view of the running game for the browser test: frames, the player's position
// on the deck, the gold count and the player's level.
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
    g_host->probe = "{\"frame\":" + std::to_string(g_host->loop->frame()) + ",\"player\":" + player +
                    ",\"gold\":" + std::to_string(gold) + ",\"level\":" + std::to_string(level) + "}";
    return g_host->probe.c_str();
}
}

#endif
