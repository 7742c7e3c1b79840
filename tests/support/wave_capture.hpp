// WaveCapture: points OpenAL Soft at its wave writer for this process, writing into a scratch
// folder, and reads back what it mixed. OpenAL reads its driver settings once per process, so a
// test that uses this lives in a test program of its own.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_dir.hpp"

namespace driftwood::testing {

struct WaveFile {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, -1..1
};

// PCM 16-bit or IEEE float 32-bit, plain or WAVE_FORMAT_EXTENSIBLE: what the wave writer produces.
std::optional<WaveFile> ReadWaveFile(const std::filesystem::path& path);

class WaveCapture {
  public:
    // Writes the driver settings and sets ALSOFT_DRIVERS and ALSOFT_CONF for the devices opened next.
    explicit WaveCapture(const std::string& prefix);

    // The file the writer fills once a device is open (finished when the device closes).
    const std::filesystem::path& wavePath() const { return _wave; }
    std::optional<WaveFile> Read() const { return ReadWaveFile(_wave); }

  private:
    ScratchDir _dir;
    std::filesystem::path _wave;
};

}  // namespace driftwood::testing
