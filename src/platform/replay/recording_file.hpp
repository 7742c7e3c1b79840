// The bytes a recording file starts with, and the helpers the writer and the reader share.
#pragma once
#include <cstdint>
#include <string_view>

namespace driftwood::platform::replay {

// "DRIFTREC", then the container's version and how its chunks are packed.
inline constexpr std::string_view FileMagic = "DRIFTREC";
inline constexpr std::uint8_t FileVersion = 1;
enum class Packing : std::uint8_t { Stored = 0, Deflate = 1 };

// CRC-32 (the zlib/PNG one), so the browser build without zlib checks chunks the same way.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace driftwood::platform::replay
