// SaveRangeCheck: walking each record and clamping what lies outside its range.
#include "core/save_range_check.hpp"

#include <algorithm>
#include <limits>

#include "core/battle_trigger_data.hpp"
#include "core/bot_crew_data.hpp"
#include "core/chapter_status.hpp"
#include "core/client_data.hpp"
#include "core/crew_data.hpp"
#include "core/crew_hr_data.hpp"
#include "core/factory_data.hpp"
#include "core/stack_data.hpp"
#include "core/store_data.hpp"
#include "core/unlock_item_keys.hpp"
#include "core/unlock_point_data.hpp"
#include "core/weapon_generator_data.hpp"
#include "platform/log/log.hpp"

namespace driftwood::core {

namespace {

using Path = SaveRangeCheck::Path;

// Walks loaded records and repairs them in place: numbers are clamped, long lists cut and unusable
// entries removed. Each Check overload builds a chain of Path links as it descends, and the
// helpers hand that chain to Problem, which counts every repair but words only the first. Begin
// and End bracket one such count. The set of taken slots outlives that bracket, so building lists
// checked one after another on the same object compete for slots, and the list checked first wins.
Path MemberPath(const Path& parent, std::string_view name) {
    return Path{&parent, name, -1};
}
// A Path points at its parent and only views its name, so both must outlive it. Nesting these
// calls inside one argument works because temporaries last until the full expression ends; a named
// Path needs a named parent.
Path ElementPath(const Path& parent, std::string_view name, std::size_t index) {
    return Path{&parent, name, static_cast<long>(index)};
}

// Drops the entries `keep` refuses, in place; the walk sees each kept one.
template <class List, class Keep>
void KeepEntriesIf(List& list, Keep keep) {
    // The counter sits outside the lambda because remove_if may copy its predicate. It counts
    // positions in the list as loaded, so after entry 1 is dropped the next one is still reported
    // as list[2].
    std::size_t i = 0;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& entry) { return !keep(*entry, i++); }),
               list.end());
}

void CheckStackRange(SaveRangeCheck& check, const Path& at, StackData& stack) {
    check.Truncate(MemberPath(at, "itemData"), stack.itemData, check.limits().stackItems);
}

void CheckCrewRange(SaveRangeCheck& check, const Path& at, CrewData& crew) {
    // Clamp takes an int&, so the enum goes through a local int and back. None and
    // SwordShieldHelmet must stay the lowest and highest enumerators: a type added above
    // SwordShieldHelmet would be clamped down to it.
    int type = static_cast<int>(crew.weapon.type);
    check.Clamp(MemberPath(MemberPath(at, "weapon"), "type"), type, static_cast<int>(WeaponType::None),
                static_cast<int>(WeaponType::SwordShieldHelmet));
    crew.weapon.type = static_cast<WeaponType>(type);
    CheckStackRange(check, MemberPath(at, "bagStackData"), crew.bagStackData);
}

// A building's slot: left out (false) when the raft has no such slot or an earlier building has it.
template <class Record>
bool CheckBuildingSlot(SaveRangeCheck& check, const Path& at, Record& record) {
    return check.TakeSlot(MemberPath(at, "slotID"), record.slotID);
}

// The static string gives the Path views a name that lasts as long as the program.
const std::string& ListMemberName() {
    static const std::string name = "list";
    return name;
}

}  // namespace

// Builds the text from the root down by recursion. The root has no name and adds nothing, so a
// stack inside the third entry reads "list[2].stack.itemData".
std::string SaveRangeCheck::Path::Text() const {
    std::string head = parent ? parent->Text() : std::string();
    if (!name.empty()) {
        if (!head.empty()) head += '.';
        head += name;
    }
    if (index >= 0) head += "[" + std::to_string(index) + "]";
    return head;
}

// The limits are kept by reference, so they must outlive this object.
SaveRangeCheck::SaveRangeCheck(const SaveLimits& limits, int slots, int crewSpawnPoints)
    : _limits(limits), _slots(slots), _crewSpawnPoints(crewSpawnPoints) {}

// Leaves the taken slots alone, so that a factory cannot stand where a store checked before it
// does. A second load therefore needs a new object, or its buildings would find their slots
// already taken.
void SaveRangeCheck::Begin() {
    _first.clear();
    _problems = 0;
}

std::optional<std::string> SaveRangeCheck::End() {
    if (_problems == 0) return std::nullopt;
    if (_problems == 1) return _first;
    // With three problems this gives the first one's text and "(and 2 more out of range)".
    return _first + " (and " + std::to_string(_problems - 1) + " more out of range)";
}

void SaveRangeCheck::Problem(const Path& at, const std::string& what) {
    // The path is turned into text for the first problem only; later ones just raise the count.
    if (_problems++ == 0) {
        const std::string field = at.Text();
        _first = field.empty() ? what : field + " " + what;
    }
}

void SaveRangeCheck::Clamp(const Path& at, int& value, int low, int high) {
    if (value >= low && value <= high) return;
    const int clamped = std::clamp(value, low, high);
    // The message quotes the old value, so it has to be built before the value is overwritten.
    Problem(at, "is " + std::to_string(value) + ", outside " + std::to_string(low) + " to " +
                    std::to_string(high) + "; it loads as " + std::to_string(clamped));
    value = clamped;
}

template <class List>
void SaveRangeCheck::Truncate(const Path& at, List& list, int most) {
    // A negative limit counts as 0; cast directly to size_t it would become huge and cut nothing.
    const std::size_t limit = static_cast<std::size_t>(std::max(most, 0));
    if (list.size() <= limit) return;
    Problem(at, "holds " + std::to_string(list.size()) + " entries, more than " + std::to_string(limit) +
                    "; the first " + std::to_string(limit) + " load");
    list.resize(limit);
}

bool SaveRangeCheck::TakeSlot(const Path& at, int slotID) {
    // With 8 slots, 7 passes and 8 is refused; with _slots 0 both pass.
    const bool onRaft = slotID >= 0 && (_slots == 0 || slotID < _slots);
    if (!onRaft) {
        Problem(at,
                "is " + std::to_string(slotID) + ", a slot the raft does not have; the entry is left out");
        return false;
    }
    // The insert both tests and claims the slot, so call this once per entry: a second call for
    // the same building would refuse it.
    if (!_takenSlots.insert(slotID).second) {
        Problem(at, "is " + std::to_string(slotID) +
                        ", a slot an earlier building stands on; the entry is left out");
        return false;
    }
    return true;
}

void SaveRangeCheck::Int(std::string_view key, int& value) {
    const auto named = _limits.intKeys.find(key);
    const int high = named != _limits.intKeys.end() ? named->second : std::numeric_limits<int>::max();
    // The empty path makes the message start at "is", without a field name, so the key has to come
    // from the caller.
    Clamp(Path{}, value, 0, high);
}

void SaveRangeCheck::Check(StackData& stack) {
    CheckStackRange(*this, Path{}, stack);
}

void SaveRangeCheck::Check(CrewData& crew) {
    CheckCrewRange(*this, Path{}, crew);
}

void SaveRangeCheck::Check(ChapterStatus& chapter) {
    const Path root;
    Clamp(MemberPath(root, "chapterNumber"), chapter.chapterNumber, 1, _limits.chapter);
    Truncate(MemberPath(root, "enemyDefeatStatuses"), chapter.enemyDefeatStatuses, _limits.enemyRafts);
    Truncate(MemberPath(root, "enemyRaftData"), chapter.enemyRaftData, _limits.enemyRafts);
    // Runs after the cut, so rafts beyond the limit are neither walked nor counted as further
    // problems.
    for (std::size_t i = 0; i < chapter.enemyRaftData.size(); ++i) {
        EnemyRaftData& raft = *chapter.enemyRaftData[i];
        const Path at = ElementPath(root, "enemyRaftData", i);
        CheckStackRange(*this, MemberPath(at, "treasure"), raft.treasure);
        Truncate(MemberPath(at, "crewData"), raft.crewData, _limits.enemyCrewPerRaft);
        for (std::size_t c = 0; c < raft.crewData.size(); ++c) {
            int type = static_cast<int>(raft.crewData[c]->weapon.type);
            Clamp(MemberPath(MemberPath(ElementPath(at, "crewData", c), "weapon"), "type"), type,
                  static_cast<int>(WeaponType::None), static_cast<int>(WeaponType::SwordShieldHelmet));
            raft.crewData[c]->weapon.type = static_cast<WeaponType>(type);
        }
    }
}

void SaveRangeCheck::Check(RecordContainer<UnlockPointData>& points) {
    const Path root;
    KeepEntriesIf(points.list, [&](UnlockPointData& point, std::size_t i) {
        const Path at = ElementPath(root, ListMemberName(), i);
        // Only the range is tested here, without TakeSlot: an unlock point does not claim its
        // slot, so a building with the same slotID can still load.
        if (point.slotID < 0 || (_slots > 0 && point.slotID >= _slots)) {
            Problem(MemberPath(at, "slotID"), "is " + std::to_string(point.slotID) +
                                                  ", a slot the raft does not have; the entry is left out");
            return false;
        }
        // The price must be clamped before the paid amount, because it is that amount's upper
        // bound. With a limit of 1000000, a price of 2000000 and 1500000 paid both end at 1000000.
        // A negative price becomes 0 first, which keeps low <= high as std::clamp requires.
        Clamp(MemberPath(at, "unlockGoldAmount"), point.unlockGoldAmount, 0, _limits.unlockPrice);
        Clamp(MemberPath(at, "paidAmount"), point.paidAmount, 0, point.unlockGoldAmount);
        return true;
    });
    // Cutting after the filter means refused entries do not use up places. When the slot count is
    // unknown, nothing is cut.
    Truncate(MemberPath(root, ListMemberName()), points.list,
             _slots > 0 ? _slots : std::numeric_limits<int>::max());
}

void SaveRangeCheck::Check(RecordContainer<StoreData>& stores) {
    const Path root;
    KeepEntriesIf(stores.list, [&](StoreData& store, std::size_t i) {
        const Path at = ElementPath(root, ListMemberName(), i);
        // A refused store is dropped before its contents are looked at, so it counts as one
        // problem however bad its clients are.
        if (!CheckBuildingSlot(*this, at, store)) return false;
        CheckStackRange(*this, MemberPath(at, "stack"), store.stack);
        Truncate(MemberPath(at, "clients"), store.clients, _limits.clientsPerStore);
        for (std::size_t c = 0; c < store.clients.size(); ++c) {
            ClientData& client = *store.clients[c];
            const Path ship = ElementPath(at, "clients", c);
            Clamp(MemberPath(ship, "paymentGold"), client.paymentGold, 0, _limits.paymentGold);
            CheckStackRange(*this, MemberPath(ship, "stack"), client.stack);
            Truncate(MemberPath(ship, "orderList"), client.orderList, _limits.orderLines);
            // Lines are clamped to 0 rather than removed, so an order with an amount of -5 keeps
            // that line with nothing left to deliver.
            for (std::size_t l = 0; l < client.orderList.size(); ++l)
                Clamp(MemberPath(ElementPath(ship, "orderList", l), "amount"), client.orderList[l]->amount, 0,
                      _limits.orderAmount);
        }
        return true;
    });
}

void SaveRangeCheck::Check(RecordContainer<FactoryData>& factories) {
    const Path root;
    KeepEntriesIf(factories.list, [&](FactoryData& factory, std::size_t i) {
        const Path at = ElementPath(root, ListMemberName(), i);
        // The key is tested before the slot, so an entry that is no factory does not claim a slot
        // that a later building could use.
        if (factory.key != UnlockItemKeys::FishFactory && factory.key != UnlockItemKeys::WoodFactory &&
            factory.key != UnlockItemKeys::MetalFactory) {
            Problem(MemberPath(at, "key"), "is \"" + factory.key + "\", no factory; the entry is left out");
            return false;
        }
        if (!CheckBuildingSlot(*this, at, factory)) return false;
        CheckStackRange(*this, MemberPath(at, "stack"), factory.stack);
        return true;
    });
}

void SaveRangeCheck::Check(RecordContainer<CrewHRData>& platforms) {
    const Path root;
    KeepEntriesIf(platforms.list, [&](CrewHRData& platform, std::size_t i) {
        const Path at = ElementPath(root, ListMemberName(), i);
        if (!CheckBuildingSlot(*this, at, platform)) return false;
        Truncate(MemberPath(at, "crews"), platform.crews, _limits.candidatesPerPlatform);
        // Only the payment of each candidate kept by the cut is held to a range.
        for (std::size_t c = 0; c < platform.crews.size(); ++c)
            Clamp(MemberPath(ElementPath(at, "crews", c), "payment"), platform.crews[c]->payment, 0,
                  _limits.hirePrice);
        return true;
    });
}

void SaveRangeCheck::Check(RecordContainer<BotCrewData>& crew) {
    const Path root;
    // Local to this call, unlike the taken slots: spawn IDs are compared within this one list.
    std::set<int> spawnsTaken;
    KeepEntriesIf(crew.list, [&](BotCrewData& bot, std::size_t i) {
        const Path at = ElementPath(root, ListMemberName(), i);
        const bool known =
            bot.botSpawnID >= 0 && (_crewSpawnPoints == 0 || bot.botSpawnID < _crewSpawnPoints);
        // An unknown ID stops at the first test and is never inserted. With 4 spawn points, IDs 0,
        // 2, 2, 4 keep the first two entries; the second 2 is reported as taken and 4 as not on
        // the raft.
        if (!known || !spawnsTaken.insert(bot.botSpawnID).second) {
            Problem(MemberPath(at, "botSpawnID"), "is " + std::to_string(bot.botSpawnID) +
                                                      (known ? ", a spawn point an earlier crew member has"
                                                             : ", a spawn point the raft does not have") +
                                                      "; the entry is left out");
            return false;
        }
        CheckCrewRange(*this, MemberPath(at, "crewData"), bot.crewData);
        return true;
    });
}

void SaveRangeCheck::Check(RecordContainer<WeaponGeneratorData>& workshops) {
    const Path root;
    KeepEntriesIf(workshops.list, [&](WeaponGeneratorData& workshop, std::size_t i) {
        const Path at = ElementPath(root, ListMemberName(), i);
        if (!CheckBuildingSlot(*this, at, workshop)) return false;
        Clamp(MemberPath(at, "level"), workshop.level, 0, _limits.workshopLevel);
        Clamp(MemberPath(at, "unlockGoldAmount"), workshop.unlockGoldAmount, 0, _limits.workshopPrice);
        CheckStackRange(*this, MemberPath(at, "generatedItemStack"), workshop.generatedItemStack);
        // The stacks are cut in number first, then each remaining one is cut to the item limit.
        Truncate(MemberPath(at, "receivedItemStacks"), workshop.receivedItemStacks, _limits.workshopStacks);
        for (std::size_t s = 0; s < workshop.receivedItemStacks.size(); ++s)
            CheckStackRange(*this, ElementPath(at, "receivedItemStacks", s), *workshop.receivedItemStacks[s]);
        return true;
    });
}

void SaveRangeCheck::Check(RecordContainer<BattleTriggerData>& triggers) {
    const Path root;
    KeepEntriesIf(triggers.list, [&](BattleTriggerData& trigger, std::size_t i) {
        // The slot is the only field of a trigger checked here, and it competes with those of the
        // other buildings.
        return CheckBuildingSlot(*this, ElementPath(root, ListMemberName(), i), trigger);
    });
}

}  // namespace driftwood::core
