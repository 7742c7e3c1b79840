// Members of saved texts that were there but did not fit their field, counted on this thread, so
// that ReadSavedText (saved_text.hpp) can tell a text that parses but is not its record. Readers
// call NoteMisfit; the count only ever grows.
#pragma once

namespace driftwood::platform::detail {

inline thread_local int misfitMembers = 0;
inline void NoteMisfit() {
    ++misfitMembers;
}

}  // namespace driftwood::platform::detail
