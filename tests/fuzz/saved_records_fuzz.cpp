// libFuzzer target: every saved record's loader, on any text.
//
// The first byte picks the record, the rest is the saved text. A loader must never crash, hang or
// throw; whatever it reads must save back to a text that loads again as the same record.
//
// CI runs it for a few seconds (ctest -R fuzz in the clang build made by scripts/test). By hand, for
// longer, with a corpus kept between runs:
//     scripts/build --fuzz   # prints the build folder, build-fuzz/
//     mkdir -p /tmp/records-corpus
//     build-fuzz/driftwood_fuzz_saved_records /tmp/records-corpus -max_total_time=1800 -jobs=4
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
#include "core/stack_data.hpp"
#include "core/store_data.hpp"
#include "core/unlock_point_data.hpp"
#include "core/weapon_generator_data.hpp"
#include "frontend/profile_models.hpp"
#include "platform/log/log.hpp"
#include "platform/storage/saved_text.hpp"

namespace {

using namespace driftwood;

template <class T>
void RoundTrip(std::string_view text) {
    T record;
    platform::ReadSavedText(text, record);
    const std::string saved = platform::ToCompactText(platform::Json(record));
    T again;
    if (platform::ReadSavedText(saved, again)) std::abort();  // our own text must load cleanly
    if (platform::ToCompactText(platform::Json(again)) != saved) std::abort();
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
    switch (data[0] % 13) {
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
        default:
            RoundTrip<frontend::ExperienceModel>(text);
            break;
    }
    return 0;
}
