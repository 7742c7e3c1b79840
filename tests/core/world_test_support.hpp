// Test helpers for the world state: a stand-in building that records the order it was built in,
// and a raft with slots and crew spawn points.
#pragma once

#include <string>
#include <vector>

#include "core/data_manager.hpp"
#include "core/health_bar_view.hpp"
#include "core/record_view.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resources/resources.hpp"
#include "support/engine_fixture.hpp"

namespace driftwood::core::test {

// Where each stand-in was built: "<template>@<slot or spawn id>", in build order.
inline std::vector<std::string>& BuildLog() {
    // A function-local static inside an inline function gives one log to all the sources that
    // include this header. It outlives each test, which is why WorldFixture::SetUp empties it.
    static std::vector<std::string> log;
    return log;
}

// These overloads let StandInBuilding log any record type through one call, the compiler picking
// the overload by type. A new kind of record needs its own overload before it can be used there.
inline int AnchorOf(const UnlockPointData& d) {
    return d.slotID;
}
inline int AnchorOf(const StoreData& d) {
    return d.slotID;
}
inline int AnchorOf(const CrewHRData& d) {
    return d.slotID;
}
inline int AnchorOf(const FactoryData& d) {
    return d.slotID;
}
inline int AnchorOf(const WeaponGeneratorData& d) {
    return d.slotID;
}
inline int AnchorOf(const BattleTriggerData& d) {
    return d.slotID;
}
// Crew stand on spawn points, so the number logged is a spawn id: "BotCrew@2" and "Store@2" name
// different places.
inline int AnchorOf(const BotCrewData& d) {
    return d.botSpawnID;
}

template <class Record>
class StandInBuilding : public platform::Component, public RecordView<Record> {
  public:
    explicit StandInBuilding(std::string templateName) : _templateName(std::move(templateName)) {}
    void Init(Record& record) override {
        // Keeps the address and not a copy, so a test can check which record the building was
        // given. The record has to outlive any use of this pointer.
        data = &record;
        // A "FishFactory" template whose record has slotID 3 adds "FishFactory@3".
        BuildLog().push_back(_templateName + "@" + std::to_string(AnchorOf(record)));
    }
    Record* data = nullptr;

  private:
    // Several templates share FactoryData, so the record type alone could not tell a fish factory
    // from a wood one in the log.
    std::string _templateName;
};

class StandInHealthBar : public platform::Component, public HealthBarView {
  public:
    void Follow(platform::GameObject& fighter) override {
        target = &fighter;
        BuildLog().push_back("HealthBar follows " + fighter.name);
    }
    platform::GameObject* target = nullptr;
};

template <class Record>
void RegisterStandIn(platform::Engine& engine, const std::string& name) {
    // The component sits on a child, as a real template may keep it.
    engine.resources().RegisterTemplate(name, [name](platform::GameObject& root) {
        // Code that looks for the component on the root alone will not find it; the search has to
        // reach the children.
        platform::GameObject& body = root.engine().CreateObject("Body", &root.transform());
        body.AddComponent<StandInBuilding<Record>>(name);
    });
}

inline void RegisterAllStandIns(platform::Engine& engine) {
    RegisterStandIn<UnlockPointData>(engine, "UnlockPoint");
    RegisterStandIn<StoreData>(engine, "Store");
    RegisterStandIn<CrewHRData>(engine, "CrewHR");
    RegisterStandIn<FactoryData>(engine, "FishFactory");
    RegisterStandIn<FactoryData>(engine, "WoodFactory");
    RegisterStandIn<FactoryData>(engine, "MetalFactory");
    RegisterStandIn<WeaponGeneratorData>(engine, "WeaponGenerator");
    RegisterStandIn<BattleTriggerData>(engine, "BattleTrigger");
    RegisterStandIn<BotCrewData>(engine, "BotCrew");
    engine.resources().RegisterTemplate(
        "HealthBar", [](platform::GameObject& root) { root.AddComponent<StandInHealthBar>(); });
}

// Names run from "<prefix> 0" to "<prefix> count-1" and match the vector index, so 12 slots are
// "Slot 0" to "Slot 11". A count of zero gives an empty vector.
inline std::vector<platform::Ref<platform::GameObject>> MakeAnchors(platform::Engine& engine,
                                                                    const std::string& prefix, int count) {
    std::vector<platform::Ref<platform::GameObject>> anchors;
    for (int i = 0; i < count; ++i)
        anchors.emplace_back(&engine.CreateObject(prefix + " " + std::to_string(i)));
    return anchors;
}

// A raft of `slots` slots and `spawnPoints` crew spawn points, with every building template.
class WorldFixture : public testing::EngineFixture {
  protected:
    void SetUp() override {
        BuildLog().clear();
        RegisterAllStandIns(engine());
    }
    void TearDown() override { engine().DestroyAllObjects(); }

    // A DataManager on this raft, Init already run.
    std::unique_ptr<DataManager> StartWorld(int slots = 12, int spawnPoints = 5) {
        auto world = std::make_unique<DataManager>(engine());
        // The fixture keeps the slots so that ChildrenOf can look at them later; they are handed
        // to the world before Init runs.
        slotObjects = MakeAnchors(engine(), "Slot", slots);
        world->SetSlots(slotObjects);
        world->Init(MakeAnchors(engine(), "CrewSpawnPoint", spawnPoints));
        return world;
    }

    // Call StartWorld first, and pass a slot from 0 up to one less than the number of slots it was
    // given; the index is not checked.
    std::size_t ChildrenOf(int slot) {
        return slotObjects[static_cast<std::size_t>(slot)]->transform().ChildCount();
    }

    std::vector<platform::Ref<platform::GameObject>> slotObjects;
};

}  // namespace driftwood::core::test
