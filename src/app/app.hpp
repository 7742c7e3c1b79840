// The app: command line, window or headless loop, and the run's summary.
#pragma once

namespace driftwood::app {

int Main(int argc, char** argv);

}  // namespace driftwood::app
