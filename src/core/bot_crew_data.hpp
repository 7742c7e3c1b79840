// BotCrewData: one hired bot crew member; saved as {"botSpawnID","crewData"}. Also CrewContainer.
#pragma once

#include "core/crew_data.hpp"
#include "core/record_container.hpp"
#include "platform/objects/ref.hpp"

namespace driftwood::economy {
class BotCrewController;
}

namespace driftwood::core {

struct BotCrewData {
    // Index into the crew spawn points: the number of crew hired before this one.
    int botSpawnID = 0;
    CrewData crewData;
    // The live bot built for this record; set by its Init, never saved.
    platform::Ref<economy::BotCrewController> view;
};

void to_json(platform::Json& json, const BotCrewData& bot);
void from_json(const platform::Json& json, BotCrewData& bot);

// Hired bot crew, in hiring order.
using CrewContainer = RecordContainer<BotCrewData>;

}  // namespace driftwood::core
