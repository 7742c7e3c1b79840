// libFuzzer target: every saved record's loader, on any text, then the load's range check.
//
// The first byte picks the key (saved_record_kinds.hpp), the rest is its saved text. A loader must
// never crash, hang or throw; whatever it reads must save back to a text that loads again as the
// same record; the range check must leave a record it has checked as it is when it checks it again.
//
// scripts/fuzz runs it (CI: 45 s), seeded from a real store by fuzz_seeds.cpp.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/battle_trigger_data.hpp"
#include "core/bot_crew_data.hpp"
#include "core/chapter_status.hpp"
#include "core/crew_data.hpp"
#include "core/crew_hr_data.hpp"
#include "core/factory_data.hpp"
#include "core/save_info.hpp"
#include "core/save_range_check.hpp"
#include "core/stack_data.hpp"
#include "core/store_data.hpp"
#include "core/unlock_point_data.hpp"
#include "core/weapon_generator_data.hpp"
#include "frontend/profile_models.hpp"
#include "platform/log/log.hpp"
#include "platform/storage/saved_text.hpp"
#include "saved_record_kinds.hpp"

namespace {

using namespace driftwood;

template <class T>
std::string Text(const T& record) {
    return platform::ToCompactText(platform::Json(record));
}

template <class T>
void RoundTrip(std::string_view text) {
    T record;
    platform::ReadSavedText(text, record);
    const std::string saved = Text(record);
    T again;
    if (platform::ReadSavedText(saved, again)) std::abort();  // our own text must load cleanly
    if (Text(again) != saved) std::abort();
    if constexpr (requires(core::SaveRangeCheck & c, T & r) { c.Check(r); }) {
        const core::SaveLimits limits;
        core::SaveRangeCheck first(limits, 12, 5);
        first.Check(again);
        const std::string checked = Text(again);
        core::SaveRangeCheck second(limits, 12, 5);
        second.Begin();
        second.Check(again);
        if (second.End() || Text(again) != checked) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetLevel(platform::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % fuzz::SavedRecordKeys.size()) {
        case 0:
            RoundTrip<core::StackData>(text);
            break;
        case 1:
            RoundTrip<core::ChapterStatus>(text);
            break;
        case 2:
            RoundTrip<core::CrewData>(text);
            break;
        case 3:
            RoundTrip<core::UnlockPointContainer>(text);
            break;
        case 4:
            RoundTrip<core::StoreContainer>(text);
            break;
        case 5:
            RoundTrip<core::FactoryContainer>(text);
            break;
        case 6:
            RoundTrip<core::HRContainer>(text);
            break;
        case 7:
            RoundTrip<core::CrewContainer>(text);
            break;
        case 8:
            RoundTrip<core::WeaponGeneratorContainer>(text);
            break;
        case 9:
            RoundTrip<core::BattleTriggerContainer>(text);
            break;
        case 10:
            RoundTrip<core::SaveInfo>(text);
            break;
        case 11:
            RoundTrip<frontend::UserModel>(text);
            break;
        case 12:
            RoundTrip<frontend::ExperienceModel>(text);
            break;
        default:
            RoundTrip<frontend::LeagueModel>(text);
            break;
    }
    return 0;
}
