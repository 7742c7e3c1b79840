// Building and ending one run.
#include "app/runtime.hpp"

#include <iostream>

#include "app/recording_setup.hpp"
#include "autopilot/autoplay_settings.hpp"
#include "core/channel_names.hpp"
#include "core/save_info.hpp"
#include "core/shared_value_names.hpp"
#include "platform/audio/open_audio_device.hpp"
#include "platform/audio/shadowed_audio_device.hpp"
#include "platform/content/content.hpp"
#include "platform/content/content_location.hpp"
#include "platform/log/log.hpp"
#include "platform/replay/build_identity.hpp"
#include "platform/replay/frame_player.hpp"
#include "platform/replay/frame_recorder.hpp"
#include "platform/replay/recording_header.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "platform/services/analytics_reporter.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/wall_clock.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/storage/data_folder_lock.hpp"
#include "platform/storage/sqlite_prefs_store.hpp"
#include "platform/ui/accessibility.hpp"
#include "scenes/content_check.hpp"
#include "scenes/scene_catalog.hpp"
#include "sound/sound_library.hpp"

namespace driftwood::app {

Runtime::Runtime(const Options& options) : _options(options) {}

Runtime::~Runtime() {
    Shutdown();
}

void Runtime::RecordInto(std::filesystem::path path, bool required) {
    _recordPath = std::move(path);
    _recordRequired = required;
}

void Runtime::ReplayFrom(const platform::replay::RecordingHeader& header, std::string stream,
                         std::optional<std::string> damage) {
    _replayHeader = std::make_unique<platform::replay::RecordingHeader>(header);
    _replayStream = std::move(stream);
    _replayDamage = std::move(damage);
}

platform::replay::FrameTap* Runtime::tap() {
    if (_player) return _player.get();
    return _recorder.get();
}

std::string Runtime::ContentFingerprint() const {
    return platform::replay::ContentFingerprint(_contentDirectory);
}

// Between the store's opening and the scene's: the recording starts from the store as it is, and
// whatever the scene's building reads from outside is already recorded (or played back).
bool Runtime::StartRecordingOrReplay() {
    if (_replayHeader) {
        if (!_store->Keys().empty()) {
            std::cerr << "driftwood: --replay: " << _options.dataDir.string()
                      << " already holds a saved game; replay into an empty folder (--data-dir)\n";
            return false;
        }
        _replayHeader->PutStore(*_store);
        _player = std::make_unique<platform::replay::FramePlayer>(std::move(_replayStream), _replayDamage);
        _app->SetEntropySource([p = _player.get()] { return p->DrawEntropy(); });
        // The recorded panel had the button, so this one has it too; a replay has nothing to hand out.
        if (_replayHeader->recordingDownload)
            _app->SetRecordingDownload([] {
                platform::Log::Info("the recorded player asked for the recording here; a replay has none");
            });
        return true;
    }
    // Pruned only now, with the data folder ours: a second game refused at the lock removes nothing.
    if (_recordRing) _recordPath = NextRingRecording(_options.dataDir);
    if (_recordPath.empty()) return true;
    platform::replay::RecordingHeader header;
    header.build = platform::replay::BuildId();
    header.content = ContentFingerprint();
    header.seed = _options.seed;
    header.scene = _options.scene;
    header.autoplay = _options.autoplay;
    header.noAds = _options.noAds;
    header.testMatch = _options.testMatch;
    header.headless = _options.headless;
    header.windowWidth = _options.windowWidth;
    header.windowHeight = _options.windowHeight;
    header.startedAt = platform::WallClock::SystemSeconds();
    header.recordingDownload = static_cast<bool>(_download);
    header.TakeStore(*_store);
    std::string error;
    _recorder = platform::replay::FrameRecorder::Create(_recordPath, header, &error);
    if (!_recorder) {
        if (_recordRequired) {
            std::cerr << "driftwood: --record: " << error << "\n";
            return false;
        }
        platform::Log::Warn("this run is not recorded: {}", error);
        return true;
    }
    _recorder->SetRoundSteps(!_options.headless);
    if (_download) _app->SetRecordingDownload(_download);
    _app->SetEntropySource(
        [r = _recorder.get()] { return r->DrawEntropy(&platform::AppServices::SystemEntropy); });
    return true;
}

platform::PrefsStore& Runtime::prefs() {
    return *_store;
}

bool Runtime::OpenStore() {
    const auto path = _options.dataDir / "prefs.sqlite";
    platform::SqlitePrefsStore::OpenOptions open;
#ifndef __EMSCRIPTEN__  // the browser build has no threads: saves are written in place there
    open.writerThread = true;
#endif
    auto opened = platform::SqlitePrefsStore::Open(path, open);
    if (!opened && opened.error == platform::SqlitePrefsStore::OpenError::NotADatabase) {
        // Keep the unreadable save for the player (or us) to look at; start a first run.
        auto moved = platform::SqlitePrefsStore::MoveAside(path);
        if (!moved) {
            std::cerr << "driftwood: the save " << path.string()
                      << " is unreadable and could not be moved aside\n";
            return false;
        }
        std::cerr << "driftwood: the save could not be read; it was kept as " << moved->string()
                  << " and a new game starts\n";
        opened = platform::SqlitePrefsStore::Open(path, open);
    }
    if (!opened) {
        std::cerr << "driftwood: cannot open the save " << path.string() << ": " << opened.message << "\n";
        return false;
    }
    _store = std::move(opened.store);
    if (const auto& moved = _store->Recovered()) {
        std::cerr << "driftwood: the save failed its check (" << _store->RecoveryReason()
                  << "); it was kept as " << moved->string() << " and the " << _store->RecoveredKeys()
                  << " keys that could still be read were saved into a new file\n";
    }
    if (auto refusal = core::SaveInfo::RefusalFor(*_store)) {
        std::cerr << "driftwood: " << *refusal << "\n";
        _store.reset();
        return false;
    }
    return true;
}

// Before the recording takes the store: a recorded run replays with the choices it was made with.
void Runtime::SaveDisplayChoices() {
    if (!_options.textSize && !_options.reducedMotion && !_options.leftHanded) return;
    platform::Accessibility choices;
    choices.Load(*_store);
    if (_options.textSize) choices.SetTextSize(*_options.textSize);
    if (_options.reducedMotion) choices.SetReducedMotion(true);
    if (_options.leftHanded) choices.SetLeftHanded(true);
    choices.Save(*_store);
    _store->Flush();
}

bool Runtime::LoadContent() {
    if (_content) return true;
    // Before anything is opened or written: a run without content ends with one clear line.
    const platform::ContentLocation content = platform::FindContent(_options.contentDir);
    if (!content.found()) {
        std::cerr << "driftwood: " << content.MissingMessage() << "\n";
        return false;
    }
    _contentDirectory = content.directory;
    _signals = std::make_unique<platform::SignalRegistry>();
    _signals->DeclareSharedNames(core::SharedValueNames::All);
    _signals->DeclareChannelNames(core::ChannelNames::All);
    auto loaded = std::make_unique<platform::Content>(_signals.get());
    // Every designer value is read once here: bad content never starts a game. Each error is printed
    // once, below, not also by the log.
    const bool wasMuted = platform::Log::ConsoleMuted();
    platform::Log::SetConsoleMuted(true);
    const bool contentOk = loaded->LoadDirectory(content.directory) && scenes::CheckContent(*loaded);
    platform::Log::SetConsoleMuted(wasMuted);
    if (!contentOk) {
        for (const auto& e : loaded->Errors()) std::cerr << "driftwood: " << e << "\n";
        return false;
    }
    _content = std::move(loaded);
    return true;
}

bool Runtime::Start() {
    if (!LoadContent()) return false;
    // One game per data folder: a second one would save over the first.
    auto lock = platform::DataFolderLock::Acquire(_options.dataDir);
    if (!lock) {
        std::cerr << "driftwood: " << lock.message << "\n";
        return false;
    }
    _lock = std::move(lock.lock);
    if (!OpenStore()) return false;
    _app = std::make_unique<platform::AppServices>(*_store);
    SaveDisplayChoices();
    if (!StartRecordingOrReplay()) return false;

    platform::EngineConfig config;
    config.seed = _options.seed;
    // A replay runs the engine as the recorded run's was, whether it shows a window or not.
    config.headless = _replayHeader ? _replayHeader->headless : _options.headless;
    platform::EngineServices services;
    services.prefs = _store.get();
    services.signals = _signals.get();
    services.app = _app.get();
    services.content = _content.get();
    _audio = platform::OpenAudioDevice(_options.headless);
    // A recorded (or replayed) run hears the speakers but sees the frame clock's playback, which a
    // headless replay has too.
    if ((_recorder || _player) && _audio->NeedsSamples())
        _audio = std::make_unique<platform::ShadowedAudioDevice>(std::move(_audio));
    // Clips are made meanwhile, off this thread: all of them for a device that plays, the effects
    // (whose lengths a silent device needs) otherwise.
    sound::SoundLibrary::RenderInBackground(_audio->NeedsSamples());
    services.audio = _audio.get();
    _engine = std::make_unique<platform::Engine>(config, services);
    _analytics = std::make_unique<platform::AnalyticsReporter>([e = _engine.get()] { return e->time().time; },
                                                               _options.dataDir / "analytics.jsonl");
    _engine->services().analytics = _analytics.get();

    scenes::SceneSettings settings;
    settings.noAds = _options.noAds;
    settings.abSample = _options.abSample;
    if (_options.autoplay) settings = autopilot::AutoplaySettings(settings);
    settings.testMatch = _options.testMatch;
    scenes::RegisterScenes(*_engine, settings);
    if (!_engine->scenes().LoadScene(_options.scene)) {
        std::cerr << "driftwood: unknown scene '" << _options.scene << "'\n";
        return false;
    }
    return true;
}

void Runtime::Shutdown() {
    if (_shutDown || !_engine) return;
    _shutDown = true;
    if (platform::replay::FrameTap* t = tap()) t->EndFrames();
    // Scene end: every object gets OnDestroy, which is where the scene root saves.
    _engine->DestroyAllObjects();
    if (_store) {
        _store->Flush();
        // The process ends only once the writer is done.
        if (!_store->WaitForWrites()) {
            const auto failure = _store->WriteFailure();
            std::cerr << "driftwood: "
                      << (failure ? failure->Summary() : std::string("the last save could not be written"))
                      << "\n";
            _saveFailed = true;
        }
    }
    if (platform::replay::FrameTap* t = tap()) t->Finish();
    _engine.reset();
    _audio.reset();
}

}  // namespace driftwood::app
