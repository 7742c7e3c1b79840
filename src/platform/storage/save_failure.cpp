// SaveFailure texts.
#include "platform/storage/save_failure.hpp"

namespace driftwood::platform {

// Turns a failure's cause into fixed English text. CauseName supplies the phrase that both
// messages share; PlayerMessage adds advice for the screen, while Summary adds the path and any
// detail for the log.
const char* SaveFailure::CauseName(Cause cause) {
    switch (cause) {
        case Cause::DiskFull:
            return "the disk is full";
        case Cause::ReadOnly:
            return "the disk is read-only";
        case Cause::NoPermission:
            return "the save file may not be written (another user's, or no permission)";
        case Cause::Locked:
            return "another program holds the save file";
        case Cause::Damaged:
            return "the save file is damaged and could not be replaced";
        case Cause::Other:
            // Leaves the switch for the general phrase below, which also covers a value outside
            // the enumeration, so the result is never null.
            break;
    }
    return "the save file could not be written";
}

std::string SaveFailure::PlayerMessage() const {
    std::string advice;
    switch (cause) {
        case Cause::DiskFull:
            advice = "Free some disk space";
            break;
        case Cause::ReadOnly:
            advice = "Move the save folder to a writable disk";
            break;
        case Cause::NoPermission:
            advice = "Give your user write access to the save folder";
            break;
        case Cause::Locked:
            advice = "Close the other program (or the other game)";
            break;
        case Cause::Damaged:
        case Cause::Other:
            advice = "Check the save folder";
            break;
    }
    std::string what = CauseName(cause);
    // This arithmetic needs a lowercase ASCII first letter, which each CauseName phrase has: "the
    // disk is full" becomes "The disk is full". A new phrase must keep to that.
    what[0] = static_cast<char>(what[0] - 'a' + 'A');
    return "NOT SAVED: " + what + ".\n" + advice + "; the game keeps trying.";
}

std::string SaveFailure::Summary() const {
    std::string line = "the game could not be saved to " + path + ": " + CauseName(cause);
    // Without a detail the line ends after the cause, with no empty parentheses.
    if (!detail.empty()) line += " (" + detail + ")";
    return line;
}

}  // namespace driftwood::platform
