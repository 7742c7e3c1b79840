// Items made by stations.
#include "stacks/station_item_factory.hpp"

#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/objects/game_object.hpp"
#include "stacks/stack_item.hpp"

namespace driftwood::stacks {

using namespace platform;

StackItem& StationItemFactory::Make(Engine& engine, std::shared_ptr<core::StackItemData> record,
                                    Transform* parent) {
    // The type is read through the record below, so a null one is replaced first.
    if (!record) record = std::make_shared<core::StackItemData>();
    GameObject* object = engine.Instantiate(record->type, parent);
    if (object == nullptr) {
        Log::Error("No item template named \"" + record->type + "\"; the item has no model");
        object = &engine.CreateObject(record->type.empty() ? "Item" : record->type, parent);
    }
    StackItem* item = object->GetComponent<StackItem>();
    // A template may already carry a StackItem; only an object without one, such as the bare
    // fallback, gets it added.
    if (item == nullptr) item = &object->AddComponent<StackItem>();
    // Moved last, since the lines above still read the type. The item shares the caller's record,
    // so flags set through either are seen by both.
    item->data = std::move(record);
    return *item;
}

// Copies field by field into a separate record, so receiving the new item leaves the pattern's
// flags alone.
std::shared_ptr<core::StackItemData> StationItemFactory::Copy(const core::StackItemData& pattern) {
    auto record = std::make_shared<core::StackItemData>();
    record->type = pattern.type;
    record->received = pattern.received;
    record->collectableFromGround = pattern.collectableFromGround;
    return record;
}

}  // namespace driftwood::stacks
