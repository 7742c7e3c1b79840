// DataManager: the world state of one player's raft, its saved form, and the world builder.
//
// One per run: created by the scene with the run's engine and kept for the run. Its shared values
// are the run's, found by name in engine.services().signals (the same objects every component that
// names them holds); its records are owned here, in the containers, and changed in place by the
// components built from them, so a save always writes the current state.
//
// Start-up, by the scene root controller: SetSlots(slots), then Init(crewSpawnPoints), which loads
// the saved world (or makes a first run's) and builds one scene object per record. Buildings come
// from templates named by their key and get their record through RecordView<Record>::Init.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/battle_trigger_data.hpp"
#include "core/bot_crew_data.hpp"
#include "core/chapter_status.hpp"
#include "core/crew_data.hpp"
#include "core/crew_hr_data.hpp"
#include "core/factory_data.hpp"
#include "core/record_view.hpp"
#include "core/save_limits.hpp"
#include "core/stack_data.hpp"
#include "core/store_data.hpp"
#include "core/unlock_point_data.hpp"
#include "core/unlock_point_holder.hpp"
#include "core/weapon_generator_data.hpp"
#include "platform/objects/ref.hpp"
#include "platform/signals/designer_list.hpp"
#include "platform/signals/shared_values.hpp"

namespace driftwood::platform {
class Engine;
class GameObject;
class SignalRegistry;
class Transform;
}  // namespace driftwood::platform

namespace driftwood::core {

class DataManager {
  private:
    // First, so the shared value references below can be bound from them.
    platform::Engine& _engine;
    // Only when the engine lends no signals registry (records-only tests): the values live here.
    std::unique_ptr<platform::SignalRegistry> _ownSignals;
    platform::SignalRegistry& _signals;

  public:
    // The holder's designer values are read from the content file "world" when the engine has content.
    explicit DataManager(platform::Engine& engine);
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    platform::SharedBool& isUpgradeActive;
    platform::SharedInt& selfStackSizeUpgradeIndex;
    platform::SharedInt& crewStackSizeUpgradeIndex;
    platform::SharedInt& fishFactoryStackSizeUpgradeIndex;
    platform::SharedInt& woodFactoryStackSizeUpgradeIndex;
    platform::SharedInt& metalFactoryStackSizeUpgradeIndex;
    platform::SharedInt& swordUpgradeLevel;
    platform::SharedInt& shieldUpgradeLevel;
    platform::SharedInt& helmetUpgradeLevel;
    platform::SharedBool& canUpgradeWoodStack;
    platform::SharedBool& canUpgradeMetalStack;
    platform::SharedBool& canUpgradeSword;
    platform::SharedBool& canUpgradeShield;
    platform::SharedBool& canUpgradeHelmet;
    platform::SharedBool& music;
    platform::SharedBool& sound;
    // Saved; nothing in the game reacts to it.
    platform::SharedBool& vibration;
    // True on a first run; the tutorial clears it when it places the battle trigger's point.
    bool onBoarding = true;
    bool didUsedTrashBin = false;
    // Index of the next tutorial step.
    platform::SharedInt& playerLevel;
    // Order level of store clients.
    platform::SharedInt& clientLevel;
    UnlockPointHolder unlockPointHolder;
    platform::SharedInt& playerGoldAmount;
    // Battles started so far.
    platform::SharedInt& battleID;
    // Gold prices of workshop levels; entry 0 is a new workshop's first price.
    const platform::IntList& weaponGeneratorUpgradeCost;
    WeaponGeneratorContainer weaponGenerator;
    StackData groundGoldStack;
    // The player's own character.
    CrewData playerCrewData;
    // Unlock points placed and not yet unlocked.
    UnlockPointContainer unlockPoint;
    StoreContainer store;
    HRContainer hr;
    FactoryContainer factory;
    // Hired bot crew, in hiring order.
    CrewContainer crew;
    BattleTriggerContainer battleTrigger;
    ChapterStatus chapterStatus;
    // What a load holds the saved values to (set by the scene before Init); slot ids and crew spawn
    // points are held to the slots and spawn points Init has.
    SaveLimits saveLimits;

    // ---- Saved state (PrefsStore of the engine's services) ----

    // Rewrites every key of the saved-key table (core/saved_keys.hpp: the int keys, then the JSON
    // keys), then "saveInfo", then flushes (the store may write in the background). "login" is Init's.
    void SaveToPrefsStore();
    // The autosave: saves only when some saved value differs from what the store holds, or retries
    // when the last write failed. True when it handed anything to the store.
    bool SaveIfChanged();
    // Replaces the whole state with what the store holds, defaults for missing keys. A stored value
    // that is not its record is kept aside in the store first (platform/storage/kept_aside.hpp); what
    // fits of it is kept. Counts, levels, prices and ids out of their range (saveLimits) load
    // clamped, or the entry is left out; the saved original is kept aside.
    void LoadFromPrefsStore();

    // Game seconds played since the first run, as "saveInfo" records them.
    double GameSeconds() const;
    // Keys whose saved value could not be used at the last load (each was kept aside).
    const std::vector<std::string>& KeysLostOnLoad() const { return _keysLostOnLoad; }
    // The store holds a newer game's save: nothing is loaded from it or saved over it.
    bool SavesRefused() const { return _savesRefused; }

    // ---- World builder ----

    // The raft slots, indexed by slotID (the scene root controller holds them). Before Init.
    void SetSlots(std::vector<platform::Ref<platform::GameObject>> slots);
    const std::vector<platform::Ref<platform::GameObject>>& Slots() const { return _slots; }

    // Loads the saved world, or writes "login" and makes a first run's; keeps the spawn points;
    // then builds unlock points, stores, hiring platforms, factories, crew, workshops, battle triggers.
    void Init(std::vector<platform::Ref<platform::GameObject>> crewSpawnPoints);
    // The state of a first run: ten coins on the ground stack, nothing built, chapter 1.
    void SetInitialData();

    // What a paid unlock point builds: the record, appended to its list, and its scene object.
    // An unknown key logs "Missing unlock item key <key>" and makes nothing.
    void CreateData(const std::string& unlockItemKey, int slotID);
    void CreateStoreData(int slotID);
    void CreateFactoryData(int slotID, const std::string& key, const std::string& itemType);
    void CreateHirePlatformData(int slotID);
    void CreateWeaponGeneratorData(int slotID);
    void CreateBattleTriggerData(int slotID);

    // Scene objects of existing records, under their slot. Each returns (or would return) the
    // component that took the record, null when nothing was built; those with the full type include
    // its header and cast.
    void InstantiateStore(StoreData& data);
    void InstantiateCrewHR(CrewHRData& data);
    void InstantiateFactory(FactoryData& data);
    RecordView<WeaponGeneratorData>* InstantiateWeaponGenerator(WeaponGeneratorData& data);
    RecordView<BattleTriggerData>* InstantiateBattleTrigger(BattleTriggerData& data);

    // Opens a designer entry: appends its very record to unlockPoint.list and builds it. Null, with
    // nothing changed, when an open point already stands on that slot.
    RecordView<UnlockPointData>* CreateUnlockPoint(UnlockPointObject& dataObject);
    // Null, logging "Slot is full!!", when the slot already has a child.
    RecordView<UnlockPointData>* InstantiateUnlockPoint(UnlockPointData& data);

    // Hires a bot: a new record at spawn point crew.list.size(), appended and built.
    RecordView<BotCrewData>* CreateCrewData();
    // "BotCrew" under its spawn point, its "HealthBar" beside it following the bot, then Init.
    RecordView<BotCrewData>* InstantiateCrew(BotCrewData& crewData);

    // Whether a building record or an open unlock point stands on the slot.
    bool SlotTaken(int slotID) const;

    // Null when the index is outside the spawn points or the point is gone.
    platform::Transform* GetCrewSpawnPoint(int index) const;
    // How many bot crew the raft can hold: the number of spawn points given to Init.
    int GetMaxCrewNumber() const { return static_cast<int>(_crewSpawnPoints.size()); }

  private:
    platform::Transform* SlotTransform(int slotID) const;
    platform::GameObject* InstantiateTemplate(const std::string& name, platform::Transform* parent);
    template <class Record>
    RecordView<Record>* Build(const std::string& templateName, platform::Transform* parent, Record& record);

    bool WriteWorld(bool onlyIfChanged);
    // Every saved key to its first-run value (core/saved_keys.hpp's table); records to new ones.
    void ResetSavedWorld();

    std::vector<platform::Ref<platform::GameObject>> _slots;
    double _gameSecondsAtLoad = 0.0;
    double _engineSecondsAtLoad = 0.0;
    std::vector<std::string> _keysLostOnLoad;
    bool _savesRefused = false;
    // Crew spawn points handed to Init; not saved.
    std::vector<platform::Ref<platform::GameObject>> _crewSpawnPoints;
};

}  // namespace driftwood::core
