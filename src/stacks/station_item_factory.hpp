// StationItemFactory: makes the scene item of a record for stations that create items out of
// nothing (generators, the player's paid coins): the template named by the record's type,
// under a parent, holding that very record.
#pragma once
#include <memory>

#include "core/stack_item_data.hpp"

namespace driftwood::platform {
class Engine;
class Transform;
}  // namespace driftwood::platform

namespace driftwood::stacks {

class StackItem;

struct StationItemFactory {
    // Under `parent` at the template's own placement (null: the scene root). An unknown type is
    // logged and gives a bare item, so the record is never lost.
    static StackItem& Make(platform::Engine& engine, std::shared_ptr<core::StackItemData> record,
                           platform::Transform* parent);
    // A new record copying the pattern's type and flags.
    static std::shared_ptr<core::StackItemData> Copy(const core::StackItemData& pattern);
};

}  // namespace driftwood::stacks
