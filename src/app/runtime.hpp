// Runtime: everything one run of the game owns — the saved store, the signals registry,
// analytics, app services, designer content, the audio device and the engine — built in
// the order they depend on each other and torn down so that the scene saves first.
#pragma once
#include <memory>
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
}  // namespace driftwood::platform

namespace driftwood::app {

class Runtime {
  public:
    explicit Runtime(const Options& options);
    ~Runtime();

    // Reads and checks the designer content, once (Start does it when it was not done). False (with
    // the errors on stderr) when there is none or it is bad.
    bool LoadContent();
    // False (with a message on stderr) when the store or the content cannot be read.
    bool Start();
    // Ends the scene (its objects save as they go) and flushes the store.
    void Shutdown();

    platform::Engine& engine() { return *_engine; }
    platform::PrefsStore& prefs();
    const Options& options() const { return _options; }
    // The run ended with changes that could not be written (said on stderr).
    bool saveFailed() const { return _saveFailed; }

  private:
    bool OpenStore();
    Options _options;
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
