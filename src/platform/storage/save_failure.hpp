// SaveFailure: why a save could not be written, and what the player is told about it.
//
// The store classifies each failed write by its cause; the game shows PlayerMessage() while saves keep
// failing (the store keeps retrying), and a run that ends unsaved prints Summary().
#pragma once

#include <string>

namespace driftwood::platform {

struct SaveFailure {
    enum class Cause { DiskFull, ReadOnly, NoPermission, Locked, Damaged, Other };

    Cause cause = Cause::Other;
    // What the database or the system said, for the log.
    std::string detail;
    // The file the save goes to.
    std::string path;

    // Two short lines for the screen: what happened, and what to do.
    std::string PlayerMessage() const;
    // One line for stderr and the log.
    std::string Summary() const;
    // "disk full", "read-only disk"...: the cause in a few words.
    static const char* CauseName(Cause cause);

    bool operator==(const SaveFailure&) const = default;
};

}  // namespace driftwood::platform
