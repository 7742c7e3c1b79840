// Command line and loop (being built).
#include "app/app.hpp"

namespace driftwood::app {

int Main(int, char**) { return 0; }

}  // namespace driftwood::app
