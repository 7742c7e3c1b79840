// WaveCapture and the wave file reader.
#include "support/wave_capture.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace driftwood::testing {

namespace {

// Sends the sound of a test into a wave file through OpenAL Soft's settings, and reads such a file
// back as float samples. The capture has to be set up before the audio device is opened, or the
// settings come too late. Read copies bytes because a field may lie at an unaligned address, and
// it leaves bounds to its callers.
template <class T>
T Read(const std::vector<char>& d, std::size_t at) {
    T v;
    std::memcpy(&v, d.data() + at, sizeof(T));
    return v;
}

}  // namespace

std::optional<WaveFile> ReadWaveFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WaveFile wav;
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const auto size = Read<std::uint32_t>(d, at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && body + 16 <= d.size()) {
            format = Read<std::uint16_t>(d, body);
            wav.channels = Read<std::uint16_t>(d, body + 2);
            wav.sampleRate = static_cast<int>(Read<std::uint32_t>(d, body + 4));
            bits = Read<std::uint16_t>(d, body + 14);
            // The extensible format keeps the real format code at the start of its sub-format
            // field, 24 bytes into the chunk.
            if (format == 0xFFFE && body + 26 <= d.size()) format = Read<std::uint16_t>(d, body + 24);
        } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
            // The stated size may be larger than the file, so it is cut to the bytes present.
            const std::size_t end = std::min(d.size(), body + size);
            const std::size_t width = static_cast<std::size_t>(bits / 8);
            // Also reached when no format chunk came before the data, since bits is then still 0.
            if (width == 0) return std::nullopt;
            for (std::size_t i = body; i + width <= end; i += width) {
                if (format == 3 && bits == 32)
                    wav.samples.push_back(Read<float>(d, i));
                else if (format == 1 && bits == 16)
                    wav.samples.push_back(Read<std::int16_t>(d, i) / 32768.0f);
                else
                    return std::nullopt;
            }
            return wav;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

WaveCapture::WaveCapture(const std::string& prefix) : _dir(prefix), _wave(_dir.path() / "out.wav") {
    const std::filesystem::path conf = _dir.path() / "alsoft.conf";
    // The temporary stream closes at the end of this statement, so the settings are written before
    // the variables point to them.
    std::ofstream(conf) << "[wave]\nfile=" << _wave.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
}

}  // namespace driftwood::testing
