// DataManager: the saved form in PrefsStore — saving every key, the autosave's "only when changed",
// and loading with damaged values kept aside.
#include <algorithm>
#include <cmath>

#include "core/data_manager.hpp"
#include "core/save_info.hpp"
#include "core/save_range_check.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/services/wall_clock.hpp"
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
    explicit ChangeWriter(platform::PrefsStore& prefs) : _prefs(prefs) {}

    void Int(const char* key, int value) {
        if (_prefs.Kind(key) == platform::PrefKind::Int && _prefs.GetInt(key) == value) return;
        _prefs.SetInt(key, value);
        ++_changes;
    }
    void Bool(const char* key, bool value) { Int(key, value ? 1 : 0); }
    template <class T>
    void Record(const char* key, const T& record) {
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

}  // namespace

double DataManager::GameSeconds() const {
    return _gameSecondsAtLoad + std::max(0.0, _engine.time().time - _engineSecondsAtLoad);
}

void DataManager::SaveToPrefsStore() {
    WriteWorld(false);
}

bool DataManager::SaveIfChanged() {
    if (WriteWorld(true)) return true;
    // Nothing new, but the last write failed: try it again.
    platform::PrefsStore* prefs = _engine.services().prefs;
    if (!prefs || _savesRefused || !prefs->WriteFailure()) return false;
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
    put.Bool("sound", sound.Value());
    put.Bool("music", music.Value());
    put.Bool("vibration", vibration.Value());
    put.Int("playerLevel", playerLevel.Value());
    put.Int("clientLevel", clientLevel.Value());
    put.Bool("onboarding", onBoarding);
    put.Bool("didUseTrashBin", didUsedTrashBin);
    put.Int("playerGoldAmount", playerGoldAmount.Value());
    put.Int("battleID", battleID.Value());
    put.Bool("isUpgradeActive", isUpgradeActive.Value());
    put.Int("selfStackSizeUpgradeIndex", selfStackSizeUpgradeIndex.Value());
    put.Int("crewStackSizeUpgradeIndex", crewStackSizeUpgradeIndex.Value());
    put.Int("fishFactoryStackSizeUpgradeIndex", fishFactoryStackSizeUpgradeIndex.Value());
    put.Int("woodFactoryStackSizeUpgradeIndex", woodFactoryStackSizeUpgradeIndex.Value());
    put.Int("metalFactoryStackSizeUpgradeIndex", metalFactoryStackSizeUpgradeIndex.Value());
    put.Int("swordUpgradeLevel", swordUpgradeLevel.Value());
    put.Int("shieldUpgradeLevel", shieldUpgradeLevel.Value());
    put.Int("helmetUpgradeLevel", helmetUpgradeLevel.Value());
    put.Bool("canUpgradeSword", canUpgradeSword.Value());
    put.Bool("canUpgradeShield", canUpgradeShield.Value());
    put.Bool("canUpgradeHelmet", canUpgradeHelmet.Value());
    put.Bool("canUpgradeWoodStack", canUpgradeWoodStack.Value());
    put.Bool("canUpgradeMetalStack", canUpgradeMetalStack.Value());

    put.Record("ChapterStatus", chapterStatus);
    put.Record("groundGoldStack", groundGoldStack);
    put.Record("playerCrewData", playerCrewData);
    put.Record("unlockPointData", unlockPoint);
    put.Record("storeData", store);
    put.Record("factoryData", factory);
    put.Record("hireData", hr);
    put.Record("crewData", crew);
    put.Record("weaponGenerator", weaponGenerator);
    put.Record("battleTrigger", battleTrigger);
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

    // Switches and flags are on only for exactly 1: anything else a broken save holds reads as off.
    auto readBool = [&](const char* key, int defaultValue) {
        return ReadInt(*prefs, key, defaultValue, lost) == 1;
    };

    sound.Set(readBool("sound", 1));
    vibration.Set(readBool("vibration", 1));
    music.Set(readBool("music", 1));

    playerLevel.Set(ReadCount(*prefs, "playerLevel", check, lost));
    clientLevel.Set(ReadCount(*prefs, "clientLevel", check, lost));

    onBoarding = readBool("onboarding", 1);
    didUsedTrashBin = ReadInt(*prefs, "didUseTrashBin", 0, lost) != 0;

    playerGoldAmount.Set(ReadCount(*prefs, "playerGoldAmount", check, lost));
    battleID.Set(ReadCount(*prefs, "battleID", check, lost));
    isUpgradeActive.Set(readBool("isUpgradeActive", 0));
    selfStackSizeUpgradeIndex.Set(ReadCount(*prefs, "selfStackSizeUpgradeIndex", check, lost));
    crewStackSizeUpgradeIndex.Set(ReadCount(*prefs, "crewStackSizeUpgradeIndex", check, lost));
    fishFactoryStackSizeUpgradeIndex.Set(ReadCount(*prefs, "fishFactoryStackSizeUpgradeIndex", check, lost));
    woodFactoryStackSizeUpgradeIndex.Set(ReadCount(*prefs, "woodFactoryStackSizeUpgradeIndex", check, lost));
    metalFactoryStackSizeUpgradeIndex.Set(
        ReadCount(*prefs, "metalFactoryStackSizeUpgradeIndex", check, lost));
    swordUpgradeLevel.Set(ReadCount(*prefs, "swordUpgradeLevel", check, lost));
    shieldUpgradeLevel.Set(ReadCount(*prefs, "shieldUpgradeLevel", check, lost));
    helmetUpgradeLevel.Set(ReadCount(*prefs, "helmetUpgradeLevel", check, lost));
    canUpgradeSword.Set(readBool("canUpgradeSword", 0));
    canUpgradeShield.Set(readBool("canUpgradeShield", 0));
    canUpgradeHelmet.Set(readBool("canUpgradeHelmet", 0));
    canUpgradeWoodStack.Set(readBool("canUpgradeWoodStack", 0));
    canUpgradeMetalStack.Set(readBool("canUpgradeMetalStack", 0));

    // Fresh records every time: nothing held before the load survives it.
    groundGoldStack = ReadSaved<StackData>(*prefs, "groundGoldStack", check, lost);
    chapterStatus = ReadSaved<ChapterStatus>(*prefs, "ChapterStatus", check, lost);
    playerCrewData = ReadSaved<CrewData>(*prefs, "playerCrewData", check, lost);
    unlockPoint = ReadSaved<UnlockPointContainer>(*prefs, "unlockPointData", check, lost);
    store = ReadSaved<StoreContainer>(*prefs, "storeData", check, lost);
    factory = ReadSaved<FactoryContainer>(*prefs, "factoryData", check, lost);
    hr = ReadSaved<HRContainer>(*prefs, "hireData", check, lost);
    crew = ReadSaved<CrewContainer>(*prefs, "crewData", check, lost);
    weaponGenerator = ReadSaved<WeaponGeneratorContainer>(*prefs, "weaponGenerator", check, lost);
    battleTrigger = ReadSaved<BattleTriggerContainer>(*prefs, "battleTrigger", check, lost);
}

}  // namespace driftwood::core
