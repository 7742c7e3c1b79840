// The headless loop: the same frame as the window, at a fixed frame time, as fast as it goes.
#pragma once
#include <ostream>

namespace driftwood::app {

class Runtime;

struct RunSummary {
    unsigned long long frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::size_t peakObjects = 0;
    double peakRssMb = 0;
};

// Runs until --seconds of game time passed, the game quits or the process is interrupted.
RunSummary RunHeadless(Runtime& runtime);
void WriteSummary(const RunSummary& summary, std::ostream& out);
double PeakRssMb();
// Set by SIGINT/SIGTERM; both loops stop at the end of the frame and save.
bool Interrupted();
void InstallInterruptHandler();

}  // namespace driftwood::app
