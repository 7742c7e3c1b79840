// RunInBrowser: the windowed game inside a web page. The browser owns the frame loop, so the
// loop's state lives on the heap and each animation frame runs one WindowLoop step. The data
// folder is mounted on IndexedDB by the page (web/shell.js); it is written back after every
// save and when the page is hidden, so the world survives a reload or a closed tab.
#pragma once
#include <memory>

#include "app/command_line.hpp"

namespace driftwood::app {

class Runtime;

// Never returns in the browser (the page goes on running frames); its exit code reaches the
// page through Module.driftwoodExit when the loop ends (a screenshot run, a quit).
int RunInBrowser(std::unique_ptr<Runtime> runtime, const Options& options);

}  // namespace driftwood::app
