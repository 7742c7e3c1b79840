// AppServices: what the game asks of the app around it — window settings, opening an address in the
// browser, the device identifier, the version, quitting.
//
// OpenURL runs `xdg-open <url>` from an argument list, never through a shell, and only for http://,
// https:// and mailto: addresses; it never waits for the browser. The launcher is replaceable so tests
// can see the argument list without starting anything.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace driftwood::platform {

class PrefsStore;

class AppServices {
  public:
    // Starts argv[0] (searched on PATH) with the given arguments, detached; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    using EntropySource = std::function<std::uint64_t()>;

    static constexpr const char* DeviceIdKey = "device_id";

    // prefs must outlive this object; it holds the device identifier.
    explicit AppServices(PrefsStore& prefs);

    // Plain settings the window reads each frame. targetFrameRate -1: the platform's default pace;
    // vSyncCount 0 turns vertical sync off, N waits for every Nth refresh.
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool multiTouchEnabled = true;
    bool runInBackground = false;

    // False (with a warning) for an address of any other kind, or when the launcher failed.
    bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);

    // A random UUID-v4 text, made on first use and kept in the store under DeviceIdKey; the same text
    // afterwards. It is not flushed here: it becomes durable with the next save of the store, so that a
    // half-written save is never flushed on its behalf.
    std::string DeviceIdentifier();

    // The version CMake gives the build.
    std::string_view AppVersion() const;

    // Asks the loop to end after the current frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // The run's recording handed to the player as a file (the browser's download), for a bug
    // report; the settings panel offers it when the app does.
    void SetRecordingDownload(std::function<void()> download) { _recordingDownload = std::move(download); }
    bool OffersRecordingDownload() const { return static_cast<bool>(_recordingDownload); }
    void DownloadRecording() {
        if (_recordingDownload) _recordingDownload();
    }

    void SetLauncher(Launcher launcher);
    // Where device identifiers draw their bits (default: std::random_device); tests and reproducible
    // headless runs fix it.
    void SetEntropySource(EntropySource source);
    // Bits from std::random_device: the default source.
    static std::uint64_t SystemEntropy();

    // The default launcher: a double fork and execvp, so the browser is never our child to wait for;
    // its stdout goes to our stderr, since stdout carries the app's summary line.
    static bool SpawnDetached(const std::vector<std::string>& argv);

  private:
    PrefsStore& _prefs;
    Launcher _launcher;
    EntropySource _entropy;
    std::function<void()> _recordingDownload;
    bool _quitRequested = false;
};

}  // namespace driftwood::platform
