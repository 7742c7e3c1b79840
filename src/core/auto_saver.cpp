// AutoSaver.
#include "core/auto_saver.hpp"

#include "core/data_manager.hpp"
#include "platform/routines/routine.hpp"

namespace driftwood::core {

// Starts an endless routine that waits one interval, then asks the data manager to save, counting
// only calls that return true.
void AutoSaver::Start() {
    StartRoutine(AutoSaveProgress());
}

platform::Routine AutoSaver::AutoSaveProgress() {
    for (;;) {
        co_await platform::Wait(Interval);
        if (dataManager && dataManager->SaveIfChanged()) ++_saveCount;
    }
}

}  // namespace driftwood::core
