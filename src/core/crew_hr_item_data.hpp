// CrewHRItemData: one crew candidate waiting on a hiring platform; saved as {"payment"}.
#pragma once

#include "platform/objects/ref.hpp"
#include "platform/storage/json.hpp"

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

inline void to_json(platform::Json& json, const CrewHRItemData& candidate) {
    json = platform::Json::object();
    json["payment"] = candidate.payment;
}

inline void from_json(const platform::Json& json, CrewHRItemData& candidate) {
    platform::ReadMember(json, "payment", candidate.payment);
}

}  // namespace driftwood::core
