// Runtime: everything one run of the game owns — the saved store, the signals registry,
// analytics, app services, designer content, the audio device and the engine — built in
// the order they depend on each other and torn down so that the scene saves first.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.hpp"
#include "platform/engine/engine.hpp"

namespace driftwood::platform {
class SqlitePrefsStore;
class MemoryPrefsStore;
class PrefsStore;
class SignalRegistry;
class AnalyticsReporter;
class AppServices;
class Content;
class AudioDevice;
class DataFolderLock;
namespace replay {
class FrameTap;
class FrameRecorder;
class FramePlayer;
struct RecordingHeader;
}  // namespace replay
}  // namespace driftwood::platform

namespace driftwood::app {

class Runtime {
  public:
    explicit Runtime(const Options& options);
    ~Runtime();

    // Reads and checks the designer content, once (Start does it when it was not done). False (with
    // the errors on stderr) when there is none or it is bad.
    bool LoadContent();
    void SaveDisplayChoices();
    // False (with a message on stderr) when the store or the content cannot be read.
    bool Start();
    // Ends the scene (its objects save as they go) and flushes the store.
    void Shutdown();

    // Before Start: the run records itself into `path` from its first frame (a failure to open it is
    // said at Start: fatal when `required`, else a warning and the run goes on unrecorded).
    void RecordInto(std::filesystem::path path, bool required);
    // Before Start: the window's own recording, a new file of the data folder's ring.
    void RecordIntoRing() { _recordRing = true; }
    // Before Start: the settings panel offers the run's recording, and `download` hands it out
    // (the browser's download); nothing is offered when the run records nothing.
    void OfferRecordingDownload(std::function<void()> download) { _download = std::move(download); }
    // Before Start: the run is the replay of a recording, built from its header (seed, scene, the store
    // it started from; the data folder must hold no saved game) and fed its stream.
    void ReplayFrom(const platform::replay::RecordingHeader& header, std::string stream,
                    std::optional<std::string> damage);
    // The recorder or player the loops hand each frame to; null when the run neither records nor replays.
    platform::replay::FrameTap* tap();
    platform::replay::FramePlayer* player() { return _player.get(); }
    platform::replay::FrameRecorder* recorder() { return _recorder.get(); }
    // After LoadContent: the content's fingerprint (for recordings).
    std::string ContentFingerprint() const;

    platform::Engine& engine() { return *_engine; }
    platform::PrefsStore& prefs();
    const Options& options() const { return _options; }
    // The run ended with changes that could not be written (said on stderr).
    bool saveFailed() const { return _saveFailed; }

  private:
    bool OpenStore();
    bool StartRecordingOrReplay();
    Options _options;
    std::filesystem::path _contentDirectory;
    std::filesystem::path _recordPath;
    bool _recordRequired = false;
    bool _recordRing = false;
    std::function<void()> _download;
    std::unique_ptr<platform::replay::RecordingHeader> _replayHeader;
    std::string _replayStream;
    std::optional<std::string> _replayDamage;
    std::unique_ptr<platform::replay::FrameRecorder> _recorder;
    std::unique_ptr<platform::replay::FramePlayer> _player;
    std::unique_ptr<platform::DataFolderLock> _lock;
    std::unique_ptr<platform::SqlitePrefsStore> _store;
    std::unique_ptr<platform::SignalRegistry> _signals;
    std::unique_ptr<platform::AnalyticsReporter> _analytics;
    std::unique_ptr<platform::AppServices> _app;
    std::unique_ptr<platform::Content> _content;
    std::unique_ptr<platform::AudioDevice> _audio;
    std::unique_ptr<platform::Engine> _engine;
    bool _shutDown = false;
    bool _saveFailed = false;
};

}  // namespace driftwood::app
