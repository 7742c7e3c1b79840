// DataManager: the world builder. Records become scene objects under their slot (or crew spawn
// point); the building takes its record through RecordView<Record>::Init.
#include <algorithm>

#include "core/data_manager.hpp"
#include "core/health_bar_view.hpp"
#include "core/item_types.hpp"
#include "core/shared_value_names.hpp"
#include "core/unlock_item_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/resources/resources.hpp"
#include "platform/signals/signal_registry.hpp"
#include "platform/storage/prefs_store.hpp"

namespace driftwood::core {

namespace {

// Depth first, inactive parts included: a template may keep its logic on a hidden child.
template <class Interface>
Interface* FindInTree(platform::GameObject& root) {
    // The cast tests for a base class or interface, so a caller needs no concrete component type.
    // The first match wins and later ones are ignored; null means the whole tree holds none.
    for (platform::Component* component : root.GetComponentsInChildren<platform::Component>(true))
        if (auto* found = dynamic_cast<Interface*>(component)) return found;
    return nullptr;
}

// Lists are walked from a snapshot: a building's Init may add records of its own kind.
template <class T>
RecordList<T> Snapshot(const RecordList<T>& list) {
    // Returning by value makes the copy, and the range-for in Init keeps that temporary alive
    // until its loop ends. Entries added to the real list meanwhile are not visited by that loop.
    return list;
}

}  // namespace

// A slot's position in this vector is the slotID that records carry, so reordering the slots moves
// saved buildings. Must run before Init: the load checks saved records against the slot count, and
// every build looks its slot up here.
void DataManager::SetSlots(std::vector<platform::Ref<platform::GameObject>> slots) {
    _slots = std::move(slots);
}

// Restores or creates the records first, then publishes the workshop level, and only then builds
// scene objects, because each Init takes a finished record.
void DataManager::Init(std::vector<platform::Ref<platform::GameObject>> crewSpawnPoints) {
    platform::PrefsStore* prefs = _engine.services().prefs;
    // Before the load: saved crew are held to the spawn points there are.
    _crewSpawnPoints = std::move(crewSpawnPoints);
    // The presence of the key marks an earlier start, not its value: the first run stores 0, so
    // testing the value would make every start look like the first.
    if (prefs && prefs->HasKey("login")) {
        // This path can still end in SetInitialData: when the store's save info is refused, the
        // load falls back to it and turns saving off for the run.
        LoadFromPrefsStore();
    } else {
        if (prefs)
            prefs->SetInt("login", 0);
        else
            platform::Log::Error("No prefs store: every start is a first run");
        SetInitialData();
    }
    // Before the crew: their gear is tempered by the workshop's level, which is built after them.
    _signals.GetSharedInt(SharedValueNames::WorkshopLevel)
        .Set(weaponGenerator.list.empty() || !weaponGenerator.list.front()
                 ? 0
                 : weaponGenerator.list.front()->level);

    // Unlock points go first because InstantiateUnlockPoint rejects a slot that already has
    // children.
    for (auto& data : Snapshot(unlockPoint.list)) InstantiateUnlockPoint(*data);
    for (auto& data : Snapshot(store.list)) InstantiateStore(*data);
    for (auto& data : Snapshot(hr.list)) InstantiateCrewHR(*data);
    for (auto& data : Snapshot(factory.list)) InstantiateFactory(*data);
    for (auto& data : Snapshot(crew.list)) InstantiateCrew(*data);
    for (auto& data : Snapshot(weaponGenerator.list)) InstantiateWeaponGenerator(*data);
    for (auto& data : Snapshot(battleTrigger.list)) InstantiateBattleTrigger(*data);
}

// Asks the records, not the scene, so a slot counts as taken even if its building could not be
// instantiated. Crew are left out because they stand on spawn points, numbered separately from
// slots.
bool DataManager::SlotTaken(int slotID) const {
    // A generic lambda, since each list holds a different record type; all that is needed of a
    // record is a slotID. Null entries are skipped.
    auto on = [slotID](const auto& list) {
        return std::any_of(list.begin(), list.end(),
                           [slotID](const auto& r) { return r && r->slotID == slotID; });
    };
    return on(unlockPoint.list) || on(store.list) || on(hr.list) || on(factory.list) ||
           on(weaponGenerator.list) || on(battleTrigger.list);
}

// Turns an unlock key into a new record plus its building. The three factory keys share one path
// and differ in key and item type; an unknown key is logged and adds no record.
void DataManager::CreateData(const std::string& unlockItemKey, int slotID) {
    if (unlockItemKey == UnlockItemKeys::Store)
        CreateStoreData(slotID);
    else if (unlockItemKey == UnlockItemKeys::FishFactory)
        CreateFactoryData(slotID, UnlockItemKeys::FishFactory, ItemTypes::Fish);
    else if (unlockItemKey == UnlockItemKeys::WoodFactory)
        CreateFactoryData(slotID, UnlockItemKeys::WoodFactory, ItemTypes::Wood);
    else if (unlockItemKey == UnlockItemKeys::MetalFactory)
        CreateFactoryData(slotID, UnlockItemKeys::MetalFactory, ItemTypes::Metal);
    else if (unlockItemKey == UnlockItemKeys::CrewHR)
        CreateHirePlatformData(slotID);
    else if (unlockItemKey == UnlockItemKeys::WeaponGenerator)
        CreateWeaponGeneratorData(slotID);
    else if (unlockItemKey == UnlockItemKeys::BattleTrigger)
        CreateBattleTriggerData(slotID);
    else
        platform::Log::Error("Missing unlock item key " + unlockItemKey);
}

// The record joins the list before the build, so it stays in the world, and in the next save, even
// when the slot or template is missing. The other Create methods for buildings work the same way.
void DataManager::CreateStoreData(int slotID) {
    StoreData& data = AddRecord(store.list);
    data.slotID = slotID;
    InstantiateStore(data);
}

void DataManager::CreateFactoryData(int slotID, const std::string& key, const std::string& itemType) {
    FactoryData& data = AddRecord(factory.list);
    data.slotID = slotID;
    // Must be set before InstantiateFactory, which uses the key as the template name.
    data.key = key;
    data.itemData.type = itemType;
    data.itemData.received = false;
    InstantiateFactory(data);
}

void DataManager::CreateHirePlatformData(int slotID) {
    CrewHRData& data = AddRecord(hr.list);
    data.slotID = slotID;
    InstantiateCrewHR(data);
}

void DataManager::CreateWeaponGeneratorData(int slotID) {
    WeaponGeneratorData& data = AddRecord(weaponGenerator.list);
    data.slotID = slotID;
    data.level = 0;
    // With an empty cost table unlockGoldAmount keeps the value it was constructed with; otherwise
    // the first entry is the price of the first level.
    if (weaponGeneratorUpgradeCost.Empty())
        platform::Log::Error("weaponGeneratorUpgradeCost is empty: the new workshop's first level is free");
    else
        data.unlockGoldAmount = weaponGeneratorUpgradeCost[0];
    // One stack per recipe ingredient slot.
    AddRecord(data.receivedItemStacks);
    // The stacks are added here and not in InstantiateWeaponGenerator, because Init also calls
    // that for loaded records and would append two more to whatever they already hold.
    AddRecord(data.receivedItemStacks);
    InstantiateWeaponGenerator(data);
}

void DataManager::CreateBattleTriggerData(int slotID) {
    BattleTriggerData& data = AddRecord(battleTrigger.list);
    data.slotID = slotID;
    InstantiateBattleTrigger(data);
}

void DataManager::InstantiateStore(StoreData& data) {
    Build(UnlockItemKeys::Store, SlotTransform(data.slotID), data);
}

void DataManager::InstantiateCrewHR(CrewHRData& data) {
    Build(UnlockItemKeys::CrewHR, SlotTransform(data.slotID), data);
}

void DataManager::InstantiateFactory(FactoryData& data) {
    Build(data.key, SlotTransform(data.slotID), data);
}

RecordView<WeaponGeneratorData>* DataManager::InstantiateWeaponGenerator(WeaponGeneratorData& data) {
    return Build(UnlockItemKeys::WeaponGenerator, SlotTransform(data.slotID), data);
}

RecordView<BattleTriggerData>* DataManager::InstantiateBattleTrigger(BattleTriggerData& data) {
    return Build(UnlockItemKeys::BattleTrigger, SlotTransform(data.slotID), data);
}

// Null has two meanings: the slot already has an open point and nothing changed, or the record was
// added but its object could not be built.
RecordView<UnlockPointData>* DataManager::CreateUnlockPoint(UnlockPointObject& dataObject) {
    const int slotID = dataObject.data->slotID;
    const bool open = std::any_of(unlockPoint.list.begin(), unlockPoint.list.end(),
                                  [slotID](const auto& point) { return point->slotID == slotID; });
    if (open) return nullptr;
    // The designer entry's own record: gold paid into the point shows in the entry too.
    unlockPoint.list.push_back(dataObject.data);
    return InstantiateUnlockPoint(*dataObject.data);
}

RecordView<UnlockPointData>* DataManager::InstantiateUnlockPoint(UnlockPointData& data) {
    platform::Transform* slot = SlotTransform(data.slotID);
    if (!slot) return nullptr;
    // This looks at the scene rather than the records, so anything parented to the slot blocks the
    // point. Build makes no such check for other buildings.
    if (slot->ChildCount() > 0) {
        platform::Log::Error("Slot is full!!");
        return nullptr;
    }
    return Build("UnlockPoint", slot, data);
}

RecordView<BotCrewData>* DataManager::CreateCrewData() {
    // A hand lost in battle leaves the list: the next hire takes the first free place, not the
    // list's length, or two hands share a place and the next load drops one of them.
    int spawnID = 0;
    // Finds the lowest unused number. With places 0, 1 and 3 held it stops at 2, while the list's
    // length would give 3, which is already taken.
    while (std::any_of(crew.list.begin(), crew.list.end(),
                       [spawnID](const auto& record) { return record && record->botSpawnID == spawnID; }))
        ++spawnID;
    BotCrewData& data = AddRecord(crew.list);
    data.botSpawnID = spawnID;
    return InstantiateCrew(data);
}

// Follows the same steps as Build, written out because the health bar is set up between creating
// the bot and handing over its record.
RecordView<BotCrewData>* DataManager::InstantiateCrew(BotCrewData& crewData) {
    platform::Transform* spawnPoint = GetCrewSpawnPoint(crewData.botSpawnID);
    if (!spawnPoint) {
        platform::Log::Error("No crew spawn point {} for a hired crew member ({} points)",
                             crewData.botSpawnID, _crewSpawnPoints.size());
        return nullptr;
    }
    platform::GameObject* bot = InstantiateTemplate("BotCrew", spawnPoint);
    if (!bot) return nullptr;

    // The bar floats beside the bot, not inside it, so it outlives the bot's death animation.
    if (platform::GameObject* bar = InstantiateTemplate("HealthBar", spawnPoint)) {
        // A missing bar or bar component does not stop the hire; the bot still gets its record
        // below.
        if (auto* barView = FindInTree<HealthBarView>(*bar))
            barView->Follow(*bot);
        else
            platform::Log::Error(
                "Template \"HealthBar\" has no health bar component to follow the crew member");
    }

    auto* view = FindInTree<RecordView<BotCrewData>>(*bot);
    if (!view) {
        platform::Log::Error("Template \"BotCrew\" has no component that takes its record");
        return nullptr;
    }
    view->Init(crewData);
    return view;
}

platform::Transform* DataManager::GetCrewSpawnPoint(int index) const {
    // With 4 points the valid indexes are 0 to 3. Null is returned without a log line, so
    // reporting it is left to the caller.
    if (index < 0 || static_cast<std::size_t>(index) >= _crewSpawnPoints.size()) return nullptr;
    platform::GameObject* point = _crewSpawnPoints[static_cast<std::size_t>(index)].Get();
    return point ? &point->transform() : nullptr;
}

platform::Transform* DataManager::SlotTransform(int slotID) const {
    // The range test short-circuits before the vector is indexed. A slotID out of range and a slot
    // whose object is gone both end in the same logged null.
    platform::GameObject* slot = slotID >= 0 && static_cast<std::size_t>(slotID) < _slots.size()
                                     ? _slots[static_cast<std::size_t>(slotID)].Get()
                                     : nullptr;
    if (!slot) {
        platform::Log::Error("No slot {} on the raft ({} slots): nothing is built there", slotID,
                             _slots.size());
        return nullptr;
    }
    return &slot->transform();
}

platform::GameObject* DataManager::InstantiateTemplate(const std::string& name, platform::Transform* parent) {
    // Load serves only as an existence check here; its result is dropped and Instantiate takes the
    // name again.
    if (!_engine.resources().Load(name)) {
        platform::Log::Error("Missing template \"{}\": nothing is built from it", name);
        return nullptr;
    }
    return _engine.Instantiate(name, parent);
}

// Record is deduced from the argument and decides which view is searched for: a StoreData needs a
// RecordView<StoreData> in the template. As the template is defined in this source file, new
// callers elsewhere would not get it instantiated implicitly.
template <class Record>
RecordView<Record>* DataManager::Build(const std::string& templateName, platform::Transform* parent,
                                       Record& record) {
    // No message is needed, because SlotTransform has already logged the missing slot.
    if (!parent) return nullptr;
    platform::GameObject* object = InstantiateTemplate(templateName, parent);
    if (!object) return nullptr;
    auto* view = FindInTree<RecordView<Record>>(*object);
    if (!view) {
        platform::Log::Error("Template \"{}\" has no component that takes its record", templateName);
        return nullptr;
    }
    view->Init(record);
    return view;
}

}  // namespace driftwood::core
