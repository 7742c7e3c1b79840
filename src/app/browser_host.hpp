// RunInBrowser: the windowed game inside a web page. The browser owns the frame loop, so the
// loop's state lives on the heap and each animation frame runs one WindowLoop step. The data
// folder lives in memory, read from IndexedDB before the game starts (web/save_store.js); each
// save is handed back to IndexedDB as it is written, and the game saves when the page is hidden,
// so the world survives a reload or a closed tab.
#pragma once
#include <memory>

#include "app/command_line.hpp"

namespace driftwood::app {

class Runtime;

// Never returns in the browser (the page goes on running frames); its exit code reaches the
// page through Module.driftwoodExit when the loop ends (a screenshot run, a quit).
int RunInBrowser(std::unique_ptr<Runtime> runtime, const Options& options);

// The settings panel's "download recording": the page hands the run's recording out as a file,
// after the frame in which it was asked (a recording is written out between frames only).
void AskRecordingDownload();

// The game ended with this exit code: the page says so when it is not 0.
void TellPageExited(int code);

}  // namespace driftwood::app
