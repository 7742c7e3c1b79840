// DataManager: binding the shared values and the first run's state (saving and loading:
// data_manager_store.cpp).
#include "core/data_manager.hpp"

#include "core/item_types.hpp"
#include "core/shared_value_names.hpp"
#include "platform/content/content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/signals/signal_registry.hpp"

namespace driftwood::core {

namespace {

// Binds the world state's shared values to a signals registry by name and lays out a first run's
// world. The registry is the engine's when it lends one, otherwise a private one that the manager
// owns. Since the members are references into that registry, a change made here is seen by whoever
// else holds the same value. SetInitialData resets everything saved, then adds what a new game
// starts with.
std::unique_ptr<platform::SignalRegistry> OwnSignalsIfNone(platform::Engine& engine) {
    if (engine.services().signals) return nullptr;
    return std::make_unique<platform::SignalRegistry>();
}

// A new chapter map holds five rafts, none beaten yet.
constexpr int EnemyRaftsPerChapter = 5;
// Counted in coins, each with its own record on the ground stack.
constexpr int FirstRunGroundGold = 10;

}  // namespace

// The initializers depend on the member order in the header: _ownSignals is made first, _signals
// then picks it or the engine's registry, and only after that can the values be looked up through
// _signals.
DataManager::DataManager(platform::Engine& engine)
    : _engine(engine),
      _ownSignals(OwnSignalsIfNone(engine)),
      _signals(_ownSignals ? *_ownSignals : *engine.services().signals),
      isUpgradeActive(_signals.GetSharedBool(SharedValueNames::IsUpgradeActive)),
      selfStackSizeUpgradeIndex(_signals.GetSharedInt(SharedValueNames::SelfStackSizeUpgradeIndex)),
      crewStackSizeUpgradeIndex(_signals.GetSharedInt(SharedValueNames::CrewStackSizeUpgradeIndex)),
      fishFactoryStackSizeUpgradeIndex(
          _signals.GetSharedInt(SharedValueNames::FishFactoryStackSizeUpgradeIndex)),
      woodFactoryStackSizeUpgradeIndex(
          _signals.GetSharedInt(SharedValueNames::WoodFactoryStackSizeUpgradeIndex)),
      metalFactoryStackSizeUpgradeIndex(
          _signals.GetSharedInt(SharedValueNames::MetalFactoryStackSizeUpgradeIndex)),
      swordUpgradeLevel(_signals.GetSharedInt(SharedValueNames::SwordUpgradeLevel)),
      shieldUpgradeLevel(_signals.GetSharedInt(SharedValueNames::ShieldUpgradeLevel)),
      helmetUpgradeLevel(_signals.GetSharedInt(SharedValueNames::HelmetUpgradeLevel)),
      canUpgradeWoodStack(_signals.GetSharedBool(SharedValueNames::CanUpgradeWoodStack)),
      canUpgradeMetalStack(_signals.GetSharedBool(SharedValueNames::CanUpgradeMetalStack)),
      canUpgradeSword(_signals.GetSharedBool(SharedValueNames::CanUpgradeSword)),
      canUpgradeShield(_signals.GetSharedBool(SharedValueNames::CanUpgradeShield)),
      canUpgradeHelmet(_signals.GetSharedBool(SharedValueNames::CanUpgradeHelmet)),
      music(_signals.GetSharedBool(SharedValueNames::Music)),
      sound(_signals.GetSharedBool(SharedValueNames::Sound)),
      vibration(_signals.GetSharedBool(SharedValueNames::Vibration)),
      playerLevel(_signals.GetSharedInt(SharedValueNames::PlayerLevel)),
      clientLevel(_signals.GetSharedInt(SharedValueNames::ClientLevel)),
      playerGoldAmount(_signals.GetSharedInt(SharedValueNames::PlayerGoldAmount)),
      battleID(_signals.GetSharedInt(SharedValueNames::BattleID)),
      weaponGeneratorUpgradeCost(_signals.GetIntList("weaponGeneratorUpgradeCost")) {
    // Without content, or without a "world" file, the holder stays as it was constructed.
    if (platform::Content* content = engine.services().content; content && content->HasFile("world"))
        unlockPointHolder.Load(*content, "world");
}

// Defined here because the header only forward-declares SignalRegistry, and the unique_ptr needs
// the full type to delete it.
DataManager::~DataManager() = default;

// The reset has to come first: run later, it would wipe the coins and raft entries added below.
void DataManager::SetInitialData() {
    ResetSavedWorld();
    // A reset later (a new game) must land on 0 too, whatever the designer's initial value was.
    playerGoldAmount.SetInitialValue(0);
    // resize writes false only into entries it adds, so the list must have been emptied for all
    // five to start unbeaten.
    chapterStatus.enemyDefeatStatuses.resize(EnemyRaftsPerChapter, false);
    for (int i = 0; i < FirstRunGroundGold; ++i) AddRecord(groundGoldStack.itemData).type = ItemTypes::Gold;

    unlockPointHolder.SetPointsToDefault();
    // These two marks belong together: a new game begun at engine time 40 stores 0 and 40, so play
    // time can be counted from this moment.
    _gameSecondsAtLoad = 0.0;
    _engineSecondsAtLoad = _engine.time().time;
}

}  // namespace driftwood::core
