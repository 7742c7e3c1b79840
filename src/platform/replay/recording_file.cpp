// Crc32.
#include "platform/replay/recording_file.hpp"

#include <array>

namespace driftwood::platform::replay {

namespace {
// Each entry is what one byte value becomes after eight shift steps, low bit first, so Crc32 can
// take a whole byte per lookup: entry 0 stays 0 and entry 128 becomes 0xedb88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();
}  // namespace

// For no bytes the two inversions cancel out and the result is 0.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) c = CrcTable[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

}  // namespace driftwood::platform::replay
