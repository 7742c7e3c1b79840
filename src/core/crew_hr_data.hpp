// CrewHRData: a crew hiring platform; saved as {"slotID","crews"}. Also HRContainer.
#pragma once

#include "core/crew_hr_item_data.hpp"
#include "core/record_container.hpp"
#include "core/record_list.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::economy {
class CrewHRController;
}

namespace driftwood::core {

struct CrewHRData {
    int slotID = 0;
    // Candidates waiting on the platform, first in queue first.
    RecordList<CrewHRItemData> crews;
    // The live platform built for this record; set by its Init, never saved.
    platform::Ref<economy::CrewHRController> view;
};

void to_json(platform::Json& json, const CrewHRData& hr);
void from_json(const platform::Json& json, CrewHRData& hr);

using HRContainer = RecordContainer<CrewHRData>;

}  // namespace driftwood::core
