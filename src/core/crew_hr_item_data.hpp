// CrewHRItemData: one crew candidate waiting on a hiring platform; saved as {"payment"}.
#pragma once

#include "platform/objects/ref.hpp"
#include "platform/storage/json_fwd.hpp"

namespace driftwood::economy {
class CrewHRItem;
}

namespace driftwood::core {

struct CrewHRItemData {
    // Gold still to pay before the candidate joins.
    int payment = 0;
    // The live candidate built for this record; set by its Init, never saved.
    platform::Ref<economy::CrewHRItem> view;
};

void to_json(platform::Json& json, const CrewHRItemData& candidate);
void from_json(const platform::Json& json, CrewHRItemData& candidate);

}  // namespace driftwood::core
