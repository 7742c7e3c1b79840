// DataManager: the saved form in PrefsStore — saving every key, the autosave's "only when changed",
// and loading with damaged values kept aside.
#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "core/data_manager.hpp"
#include "core/save_info.hpp"
#include "core/save_range_check.hpp"
#include "core/saved_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/services/wall_clock.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/storage/kept_aside.hpp"
#include "platform/storage/prefs_store.hpp"
#include "platform/storage/saved_text.hpp"

namespace driftwood::core {

namespace {

// Far above any save the game writes (a whole store is tens of kilobytes): a text this long is
// damage, and parsing it could take more memory than the game has.
constexpr std::size_t MaxSavedTextBytes = 4u << 20;

// Writes a value only when the store holds something else, counting what changed.
class ChangeWriter {
  public:
    // Keeps only a reference, so the store must outlive the writer; WriteWorld uses one as a local
    // for a single save.
    explicit ChangeWriter(platform::PrefsStore& prefs) : _prefs(prefs) {}

    // The kind is compared as well as the value, so a key that is missing or holds a text is
    // written whatever GetInt would give for it. With 120 stored, 120 is skipped, while 130 is
    // written and counted.
    void Int(const char* key, int value) {
        if (_prefs.Kind(key) == platform::PrefKind::Int && _prefs.GetInt(key) == value) return;
        _prefs.SetInt(key, value);
        ++_changes;
    }
    // True is stored as exactly 1, the one value readBool accepts as on when loading.
    void Bool(const char* key, bool value) { Int(key, value ? 1 : 0); }
    template <class T>
    void Record(const char* key, const T& record) {
        // Records are compared by their saved text, so a change to a member that to_json leaves
        // out, such as a view, does not count as a change.
        const std::string text = platform::ToCompactText(platform::Json(record));
        if (_prefs.Kind(key) == platform::PrefKind::String && _prefs.GetString(key) == text) return;
        _prefs.SetString(key, text);
        ++_changes;
    }
    int Changes() const { return _changes; }

  private:
    platform::PrefsStore& _prefs;
    int _changes = 0;
};

// Reads the saved text of a record key. A missing key gives the record as constructed; a value that
// is not the record is kept aside first, and what fits of it is kept. Then everything out of range
// is brought back into it, the saved original kept aside, with one line naming key and field.
template <class T>
T ReadSaved(platform::PrefsStore& prefs, const char* key, SaveRangeCheck& check,
            std::vector<std::string>& lost) {
    T record;
    const auto kind = prefs.Kind(key);
    if (!kind) return record;
    std::optional<std::string> problem;
    if (*kind != platform::PrefKind::String)
        problem = "is a number where a text belongs";
    else if (prefs.GetString(key).size() > MaxSavedTextBytes)
        problem = "is longer than any save the game writes";
    else if (auto wrong = platform::ReadSavedText(prefs.GetString(key), record))
        problem = "could not be read: " + *wrong;
    if (problem) {
        platform::KeepAside(prefs, key, "unreadable", *problem);
        lost.emplace_back(key);
    }
    check.Begin();
    check.Check(record);
    if (auto outside = check.End()) {
        if (problem) {
            platform::Log::Warn("saved '{}' {}", key, *outside);
        } else {
            const std::string kept = platform::KeepAside(prefs, key, "outofrange", "");
            platform::Log::Warn("saved '{}' {}; the saved text is kept as '{}'", key, *outside, kept);
            lost.emplace_back(key);
        }
    }
    return record;
}

// An int key holding a text is kept aside and reads as its default.
int ReadInt(platform::PrefsStore& prefs, const char* key, int defaultValue, std::vector<std::string>& lost) {
    // A missing key has no kind, so it passes this test and gets the default from GetInt.
    const auto kind = prefs.Kind(key);
    if (kind == platform::PrefKind::String) {
        platform::KeepAside(prefs, key, "unreadable", "is a text where a number belongs");
        lost.emplace_back(key);
        return defaultValue;
    }
    return prefs.GetInt(key, defaultValue);
}

// Counters and levels run from 0 to what the content lets them reach, whatever a damaged save holds.
int ReadCount(platform::PrefsStore& prefs, const char* key, SaveRangeCheck& check,
              std::vector<std::string>& lost) {
    const int saved = ReadInt(prefs, key, 0, lost);
    int value = saved;
    check.Begin();
    check.Int(key, value);
    if (auto outside = check.End()) {
        const std::string kept = platform::KeepAside(prefs, key, "outofrange", "");
        platform::Log::Warn("saved '{}' {}; the saved value is kept as '{}'", key, *outside, kept);
    }
    return value;
}

struct SavedLoad {
    platform::PrefsStore& prefs;
    SaveRangeCheck& check;
    std::vector<std::string>& lost;
};

// How a record key is written, read and reset: one set per record member of the world.
struct RecordOps {
    void (*write)(const DataManager& world, const char* key, ChangeWriter& put) = nullptr;
    void (*read)(DataManager& world, const char* key, SavedLoad& load) = nullptr;
    void (*reset)(DataManager& world) = nullptr;
};

template <auto Member>
constexpr RecordOps RecordAt() {
    return {
        [](const DataManager& world, const char* key, ChangeWriter& put) { put.Record(key, world.*Member); },
        [](DataManager& world, const char* key, SavedLoad& load) {
            using Saved = std::remove_cvref_t<decltype(world.*Member)>;
            // Fresh records every time: nothing held before the load survives it.
            world.*Member = ReadSaved<Saved>(load.prefs, key, load.check, load.lost);
        },
        [](DataManager& world) { world.*Member = {}; }};
}

struct SavedEntry {
    SavedKey key;
    // Switch, Flag and Count: a first run's value, and what a save without the key reads as.
    int initial = 0;
    // A plain flag of the world; null for a shared value (found by the key's name).
    bool DataManager::*flag = nullptr;
    RecordOps record{};
};

// The saved world, one line a key, in the order of the write.
constexpr SavedEntry kSavedWorld[] = {
    {{"sound", SavedKind::Switch}, 1},
    {{"music", SavedKind::Switch}, 1},
    {{"vibration", SavedKind::Switch}, 1},
    {{"playerLevel", SavedKind::Count}},
    {{"clientLevel", SavedKind::Count}},
    {{"onboarding", SavedKind::Switch}, 1, &DataManager::onBoarding},
    {{"didUseTrashBin", SavedKind::Flag}, 0, &DataManager::didUsedTrashBin},
    {{"playerGoldAmount", SavedKind::Count}},
    {{"battleID", SavedKind::Count}},
    {{"isUpgradeActive", SavedKind::Switch}},
    {{"selfStackSizeUpgradeIndex", SavedKind::Count}},
    {{"crewStackSizeUpgradeIndex", SavedKind::Count}},
    {{"fishFactoryStackSizeUpgradeIndex", SavedKind::Count}},
    {{"woodFactoryStackSizeUpgradeIndex", SavedKind::Count}},
    {{"metalFactoryStackSizeUpgradeIndex", SavedKind::Count}},
    {{"swordUpgradeLevel", SavedKind::Count}},
    {{"shieldUpgradeLevel", SavedKind::Count}},
    {{"helmetUpgradeLevel", SavedKind::Count}},
    {{"canUpgradeSword", SavedKind::Switch}},
    {{"canUpgradeShield", SavedKind::Switch}},
    {{"canUpgradeHelmet", SavedKind::Switch}},
    {{"canUpgradeWoodStack", SavedKind::Switch}},
    {{"canUpgradeMetalStack", SavedKind::Switch}},
    {{"ChapterStatus", SavedKind::Record}, 0, nullptr, RecordAt<&DataManager::chapterStatus>()},
    {{"groundGoldStack", SavedKind::Record}, 0, nullptr, RecordAt<&DataManager::groundGoldStack>()},
    {{"playerCrewData", SavedKind::Record}, 0, nullptr, RecordAt<&DataManager::playerCrewData>()},
    {{"unlockPointData", SavedKind::Record}, 0, nullptr, RecordAt<&DataManager::unlockPoint>()},
    {{"storeData", SavedKind::Record}, 0, nullptr, RecordAt<&DataManager::store>()},
    {{"factoryData", SavedKind::Record}, 0, nullptr, RecordAt<&DataManager::factory>()},
    {{"hireData", SavedKind::Record}, 0, nullptr, RecordAt<&DataManager::hr>()},
    {{"crewData", SavedKind::Record}, 0, nullptr, RecordAt<&DataManager::crew>()},
    {{"weaponGenerator", SavedKind::Record}, 0, nullptr, RecordAt<&DataManager::weaponGenerator>()},
    {{"battleTrigger", SavedKind::Record}, 0, nullptr, RecordAt<&DataManager::battleTrigger>()},
};

constexpr auto kSavedKeyList = [] {
    std::array<SavedKey, std::size(kSavedWorld)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = kSavedWorld[i].key;
    return keys;
}();

}  // namespace

std::span<const SavedKey> SavedKeys() {
    return kSavedKeyList;
}

// Adds the engine time passed since the load to the total saved earlier: 120 loaded at engine
// second 5 gives 150 at second 35. An engine clock that reads lower than at the load adds nothing.
double DataManager::GameSeconds() const {
    return _gameSecondsAtLoad + std::max(0.0, _engine.time().time - _engineSecondsAtLoad);
}

void DataManager::ResetSavedWorld() {
    for (const SavedEntry& entry : kSavedWorld) {
        const char* key = entry.key.name.data();
        switch (entry.key.kind) {
            case SavedKind::Switch:
            case SavedKind::Flag:
                if (entry.flag)
                    this->*entry.flag = entry.initial != 0;
                else
                    _signals.GetSharedBool(key).Set(entry.initial != 0);
                break;
            case SavedKind::Count:
                _signals.GetSharedInt(key).Set(entry.initial);
                break;
            case SavedKind::Record:
                entry.record.reset(*this);
                break;
        }
    }
}

// Keys that already hold the right value are still skipped by ChangeWriter; what false adds is
// that "saveInfo" is written and the store flushed even when nothing changed.
void DataManager::SaveToPrefsStore() {
    WriteWorld(false);
}

bool DataManager::SaveIfChanged() {
    // False can mean no change, no store or refused saves, so the last two are ruled out below
    // before a retry.
    if (WriteWorld(true)) return true;
    // Nothing new, but the last write failed: try it again.
    platform::PrefsStore* prefs = _engine.services().prefs;
    if (!prefs || _savesRefused || !prefs->WriteFailure()) return false;
    // A flush is enough: the earlier attempt already put the values into the store, which is also
    // why WriteWorld sees no difference now.
    prefs->Flush();
    return true;
}

bool DataManager::WriteWorld(bool onlyIfChanged) {
    platform::PrefsStore* prefs = _engine.services().prefs;
    if (!prefs) {
        platform::Log::Error("No prefs store: the world is not saved");
        return false;
    }
    if (_savesRefused) return false;
    ChangeWriter put(*prefs);
    for (const SavedEntry& entry : kSavedWorld) {
        const char* key = entry.key.name.data();
        switch (entry.key.kind) {
            case SavedKind::Switch:
            case SavedKind::Flag:
                put.Bool(key, entry.flag ? this->*entry.flag : _signals.GetSharedBool(key).Value());
                break;
            case SavedKind::Count:
                put.Int(key, _signals.GetSharedInt(key).Value());
                break;
            case SavedKind::Record:
                entry.record.write(*this, key, put);
                break;
        }
    }
    if (onlyIfChanged && put.Changes() == 0) return false;

    SaveInfo info;
    info.gameSeconds = std::round(GameSeconds() * 1000.0) / 1000.0;
    info.savedAt = platform::WallClock::UnixSeconds();
    prefs->SetString(SaveInfo::Key, platform::ToCompactText(platform::Json(info)));
    // A failure is told by the store (and shown in the game); its changes wait for the next try.
    prefs->Flush();
    return true;
}

void DataManager::LoadFromPrefsStore() {
    platform::PrefsStore* prefs = _engine.services().prefs;
    if (!prefs) {
        platform::Log::Error("No prefs store: no saved world to load");
        return;
    }
    _keysLostOnLoad.clear();
    if (auto refusal = SaveInfo::RefusalFor(*prefs)) {
        platform::Log::Error(*refusal);
        _savesRefused = true;
        SetInitialData();
        return;
    }
    std::vector<std::string>& lost = _keysLostOnLoad;
    SaveRangeCheck check(saveLimits, static_cast<int>(_slots.size()),
                         static_cast<int>(_crewSpawnPoints.size()));
    if (prefs->HasKey(SaveInfo::Key) && !SaveInfo::Read(*prefs)) {
        platform::KeepAside(*prefs, SaveInfo::Key, "unreadable", "could not be read");
        lost.emplace_back(SaveInfo::Key);
    }
    _gameSecondsAtLoad = SaveInfo::Read(*prefs).value_or(SaveInfo{}).gameSeconds;
    _engineSecondsAtLoad = _engine.time().time;

    SavedLoad load{*prefs, check, lost};
    for (const SavedEntry& entry : kSavedWorld) {
        const char* key = entry.key.name.data();
        switch (entry.key.kind) {
            case SavedKind::Switch:
            case SavedKind::Flag: {
                const int saved = ReadInt(*prefs, key, entry.initial, lost);
                const bool on = entry.key.kind == SavedKind::Switch ? saved == 1 : saved != 0;
                if (entry.flag)
                    this->*entry.flag = on;
                else
                    _signals.GetSharedBool(key).Set(on);
                break;
            }
            case SavedKind::Count:
                _signals.GetSharedInt(key).Set(ReadCount(*prefs, key, check, lost));
                break;
            case SavedKind::Record:
                entry.record.read(*this, key, load);
                break;
        }
    }
}

}  // namespace driftwood::core
