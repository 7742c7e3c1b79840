// DataManager: binding the shared values, the first run's state, and the saved form in PrefsStore.
#include "core/data_manager.hpp"

#include "core/item_types.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/storage/json.hpp"
#include "platform/storage/prefs_store.hpp"

namespace driftwood::core {

namespace {

std::unique_ptr<platform::SignalRegistry> OwnSignalsIfNone(platform::Engine& engine) {
    if (engine.services().signals) return nullptr;
    return std::make_unique<platform::SignalRegistry>();
}

// A new chapter map holds five rafts, none beaten yet.
constexpr int EnemyRaftsPerChapter = 5;
constexpr int FirstRunGroundGold = 10;

// Missing key and unreadable text alike give the record as constructed.
template <class T>
T ReadSaved(const platform::PrefsStore& prefs, const char* key) {
    T record;
    if (prefs.HasKey(key)) platform::ReadJsonText(prefs.GetString(key), record, key);
    return record;
}

template <class T>
void WriteSaved(platform::PrefsStore& prefs, const char* key, const T& record) {
    prefs.SetString(key, platform::ToCompactText(platform::Json(record)));
}

}  // namespace

DataManager::DataManager(platform::Engine& engine)
    : _engine(engine),
      _ownSignals(OwnSignalsIfNone(engine)),
      _signals(_ownSignals ? *_ownSignals : *engine.services().signals),
      isUpgradeActive(_signals.GetSharedBool("isUpgradeActive")),
      selfStackSizeUpgradeIndex(_signals.GetSharedInt("selfStackSizeUpgradeIndex")),
      crewStackSizeUpgradeIndex(_signals.GetSharedInt("crewStackSizeUpgradeIndex")),
      fishFactoryStackSizeUpgradeIndex(_signals.GetSharedInt("fishFactoryStackSizeUpgradeIndex")),
      woodFactoryStackSizeUpgradeIndex(_signals.GetSharedInt("woodFactoryStackSizeUpgradeIndex")),
      metalFactoryStackSizeUpgradeIndex(_signals.GetSharedInt("metalFactoryStackSizeUpgradeIndex")),
      swordUpgradeLevel(_signals.GetSharedInt("swordUpgradeLevel")),
      shieldUpgradeLevel(_signals.GetSharedInt("shieldUpgradeLevel")),
      helmetUpgradeLevel(_signals.GetSharedInt("helmetUpgradeLevel")),
      canUpgradeWoodStack(_signals.GetSharedBool("canUpgradeWoodStack")),
      canUpgradeMetalStack(_signals.GetSharedBool("canUpgradeMetalStack")),
      canUpgradeSword(_signals.GetSharedBool("canUpgradeSword")),
      canUpgradeShield(_signals.GetSharedBool("canUpgradeShield")),
      canUpgradeHelmet(_signals.GetSharedBool("canUpgradeHelmet")),
      music(_signals.GetSharedBool("music")),
      sound(_signals.GetSharedBool("sound")),
      vibration(_signals.GetSharedBool("vibration")),
      playerLevel(_signals.GetSharedInt("playerLevel")),
      clientLevel(_signals.GetSharedInt("clientLevel")),
      playerGoldAmount(_signals.GetSharedInt("playerGoldAmount")),
      battleID(_signals.GetSharedInt("battleID")),
      weaponGeneratorUpgradeCost(_signals.GetIntList("weaponGeneratorUpgradeCost")) {
    if (platform::Content* content = engine.services().content; content && content->HasFile("world"))
        unlockPointHolder.Load(*content, "world");
}

DataManager::~DataManager() = default;

void DataManager::SetInitialData() {
    isUpgradeActive.Set(false);
    for (platform::SharedInt* level :
         {&selfStackSizeUpgradeIndex, &crewStackSizeUpgradeIndex, &fishFactoryStackSizeUpgradeIndex,
          &woodFactoryStackSizeUpgradeIndex, &metalFactoryStackSizeUpgradeIndex, &swordUpgradeLevel,
          &shieldUpgradeLevel, &helmetUpgradeLevel})
        level->Set(0);
    for (platform::SharedBool* flag : {&canUpgradeSword, &canUpgradeShield, &canUpgradeHelmet,
                                       &canUpgradeWoodStack, &canUpgradeMetalStack})
        flag->Set(false);

    vibration.Set(true);
    sound.Set(true);
    music.Set(true);

    playerLevel.Set(0);
    clientLevel.Set(0);
    // A reset later (a new game) must land on 0 too, whatever the designer's initial value was.
    playerGoldAmount.SetInitialValue(0);
    playerGoldAmount.Set(0);
    battleID.Set(0);

    onBoarding = true;
    didUsedTrashBin = false;

    playerCrewData = CrewData{};

    groundGoldStack.itemData.clear();
    unlockPoint.list.clear();
    battleTrigger.list.clear();
    store.list.clear();
    factory.list.clear();
    hr.list.clear();
    crew.list.clear();
    weaponGenerator.list.clear();

    chapterStatus.chapterNumber = 1;
    chapterStatus.isCompleted = false;
    chapterStatus.enemyRaftData.clear();
    chapterStatus.enemyDefeatStatuses.clear();
    chapterStatus.enemyDefeatStatuses.resize(EnemyRaftsPerChapter, false);

    for (int i = 0; i < FirstRunGroundGold; ++i) AddRecord(groundGoldStack.itemData).type = ItemTypes::Gold;

    unlockPointHolder.SetPointsToDefault();
}

void DataManager::SaveToPrefsStore() {
    platform::PrefsStore* prefs = _engine.services().prefs;
    if (!prefs) {
        platform::Log::Error("No prefs store: the world is not saved");
        return;
    }
    auto setBool = [prefs](const char* key, const platform::SharedBool& value) {
        prefs->SetInt(key, value.Value() ? 1 : 0);
    };
    setBool("sound", sound);
    setBool("music", music);
    setBool("vibration", vibration);
    prefs->SetInt("playerLevel", playerLevel.Value());
    prefs->SetInt("clientLevel", clientLevel.Value());
    prefs->SetInt("onboarding", onBoarding ? 1 : 0);
    prefs->SetInt("didUseTrashBin", didUsedTrashBin ? 1 : 0);
    prefs->SetInt("playerGoldAmount", playerGoldAmount.Value());
    prefs->SetInt("battleID", battleID.Value());
    setBool("isUpgradeActive", isUpgradeActive);
    prefs->SetInt("selfStackSizeUpgradeIndex", selfStackSizeUpgradeIndex.Value());
    prefs->SetInt("crewStackSizeUpgradeIndex", crewStackSizeUpgradeIndex.Value());
    prefs->SetInt("fishFactoryStackSizeUpgradeIndex", fishFactoryStackSizeUpgradeIndex.Value());
    prefs->SetInt("woodFactoryStackSizeUpgradeIndex", woodFactoryStackSizeUpgradeIndex.Value());
    prefs->SetInt("metalFactoryStackSizeUpgradeIndex", metalFactoryStackSizeUpgradeIndex.Value());
    prefs->SetInt("swordUpgradeLevel", swordUpgradeLevel.Value());
    prefs->SetInt("shieldUpgradeLevel", shieldUpgradeLevel.Value());
    prefs->SetInt("helmetUpgradeLevel", helmetUpgradeLevel.Value());
    setBool("canUpgradeSword", canUpgradeSword);
    setBool("canUpgradeShield", canUpgradeShield);
    setBool("canUpgradeHelmet", canUpgradeHelmet);
    setBool("canUpgradeWoodStack", canUpgradeWoodStack);
    setBool("canUpgradeMetalStack", canUpgradeMetalStack);

    WriteSaved(*prefs, "ChapterStatus", chapterStatus);
    WriteSaved(*prefs, "groundGoldStack", groundGoldStack);
    WriteSaved(*prefs, "playerCrewData", playerCrewData);
    WriteSaved(*prefs, "unlockPointData", unlockPoint);
    WriteSaved(*prefs, "storeData", store);
    WriteSaved(*prefs, "factoryData", factory);
    WriteSaved(*prefs, "hireData", hr);
    WriteSaved(*prefs, "crewData", crew);
    WriteSaved(*prefs, "weaponGenerator", weaponGenerator);
    WriteSaved(*prefs, "battleTrigger", battleTrigger);

    // The store keeps the changes pending, so the next save tries again.
    if (!prefs->Flush()) platform::Log::Warn("The world could not be written to disk; the next save retries");
}

void DataManager::LoadFromPrefsStore() {
    platform::PrefsStore* prefs = _engine.services().prefs;
    if (!prefs) {
        platform::Log::Error("No prefs store: no saved world to load");
        return;
    }
    // Switches and flags are on only for exactly 1: anything else a broken save holds reads as off.
    auto readBool = [prefs](const char* key, int defaultValue) {
        return prefs->GetInt(key, defaultValue) == 1;
    };

    sound.Set(readBool("sound", 1));
    vibration.Set(readBool("vibration", 1));
    music.Set(readBool("music", 1));

    playerLevel.Set(prefs->GetInt("playerLevel", 0));
    clientLevel.Set(prefs->GetInt("clientLevel", 0));

    onBoarding = readBool("onboarding", 1);
    didUsedTrashBin = prefs->GetInt("didUseTrashBin", 0) != 0;

    playerGoldAmount.Set(prefs->GetInt("playerGoldAmount", 0));
    battleID.Set(prefs->GetInt("battleID", 0));
    isUpgradeActive.Set(readBool("isUpgradeActive", 0));
    selfStackSizeUpgradeIndex.Set(prefs->GetInt("selfStackSizeUpgradeIndex", 0));
    crewStackSizeUpgradeIndex.Set(prefs->GetInt("crewStackSizeUpgradeIndex", 0));
    fishFactoryStackSizeUpgradeIndex.Set(prefs->GetInt("fishFactoryStackSizeUpgradeIndex", 0));
    woodFactoryStackSizeUpgradeIndex.Set(prefs->GetInt("woodFactoryStackSizeUpgradeIndex", 0));
    metalFactoryStackSizeUpgradeIndex.Set(prefs->GetInt("metalFactoryStackSizeUpgradeIndex", 0));
    swordUpgradeLevel.Set(prefs->GetInt("swordUpgradeLevel", 0));
    shieldUpgradeLevel.Set(prefs->GetInt("shieldUpgradeLevel", 0));
    helmetUpgradeLevel.Set(prefs->GetInt("helmetUpgradeLevel", 0));
    canUpgradeSword.Set(readBool("canUpgradeSword", 0));
    canUpgradeShield.Set(readBool("canUpgradeShield", 0));
    canUpgradeHelmet.Set(readBool("canUpgradeHelmet", 0));
    canUpgradeWoodStack.Set(readBool("canUpgradeWoodStack", 0));
    canUpgradeMetalStack.Set(readBool("canUpgradeMetalStack", 0));

    // Fresh records every time: nothing held before the load survives it.
    groundGoldStack = ReadSaved<StackData>(*prefs, "groundGoldStack");
    chapterStatus = ReadSaved<ChapterStatus>(*prefs, "ChapterStatus");
    playerCrewData = ReadSaved<CrewData>(*prefs, "playerCrewData");
    unlockPoint = ReadSaved<UnlockPointContainer>(*prefs, "unlockPointData");
    store = ReadSaved<StoreContainer>(*prefs, "storeData");
    factory = ReadSaved<FactoryContainer>(*prefs, "factoryData");
    hr = ReadSaved<HRContainer>(*prefs, "hireData");
    crew = ReadSaved<CrewContainer>(*prefs, "crewData");
    weaponGenerator = ReadSaved<WeaponGeneratorContainer>(*prefs, "weaponGenerator");
    battleTrigger = ReadSaved<BattleTriggerContainer>(*prefs, "battleTrigger");
}

}  // namespace driftwood::core
