// SaveRangeCheck: a loaded record held against SaveLimits. Every count, price, level and id a save
// holds goes back into the range the game can make; lists longer than the raft can hold keep their
// first entries; a building on a slot the raft lacks (or one an earlier building took) and a crew
// member with no spawn point are left out.
//
// One check per key: Begin(), the record's Check, then End() gives what was out of range (the
// first field and how many more), for the caller's one line, when anything changed: the caller then
// keeps the saved original aside before the next save replaces it.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/save_limits.hpp"

namespace driftwood::core {

struct StackData;
struct ClientData;
struct StoreData;
struct FactoryData;
struct CrewHRData;
struct CrewData;
struct BotCrewData;
struct WeaponGeneratorData;
struct BattleTriggerData;
struct UnlockPointData;
struct ChapterStatus;
template <class T>
struct RecordContainer;

class SaveRangeCheck {
  public:
    // `slots` and `crewSpawnPoints` of 0: not known (a world with no raft); ids are then only kept
    // from 0 up.
    SaveRangeCheck(const SaveLimits& limits, int slots, int crewSpawnPoints);

    void Begin();
    std::optional<std::string> End();

    // An int key, from 0 up to its limit in SaveLimits::intKeys.
    void Int(std::string_view key, int& value);

    void Check(StackData& stack);
    void Check(CrewData& crew);
    void Check(ChapterStatus& chapter);
    void Check(RecordContainer<UnlockPointData>& points);
    void Check(RecordContainer<StoreData>& stores);
    void Check(RecordContainer<FactoryData>& factories);
    void Check(RecordContainer<CrewHRData>& platforms);
    void Check(RecordContainer<BotCrewData>& crew);
    void Check(RecordContainer<WeaponGeneratorData>& workshops);
    void Check(RecordContainer<BattleTriggerData>& triggers);

    // Where the walk is, for the message; public so the walking helpers can extend it.
    struct Path {
        const Path* parent = nullptr;
        std::string_view name;
        long index = -1;  // >= 0: "[index]" after the name
        std::string Text() const;
    };
    void Clamp(const Path& at, int& value, int low, int high);
    void Problem(const Path& at, const std::string& what);
    template <class List>
    void Truncate(const Path& at, List& list, int most);
    // A slot id, kept once across the building lists; false when the entry must be left out.
    bool TakeSlot(const Path& at, int slotID);

    const SaveLimits& limits() const { return _limits; }
    int crewSpawnPoints() const { return _crewSpawnPoints; }

  private:
    const SaveLimits& _limits;
    int _slots;
    int _crewSpawnPoints;
    std::set<int> _takenSlots;
    std::string _first;
    int _problems = 0;
};

}  // namespace driftwood::core
