// DW_CHECK's two endings.
#include "platform/log/check.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/log/log.hpp"

namespace driftwood::platform::detail {

// Ends a failed check by build type: without NDEBUG the process aborts, otherwise the site's own
// flag limits the log to one line.
bool CheckFailed(CheckSite& site, std::string_view message) {
#ifndef NDEBUG
    // The precision bounds the print, since a string_view need not end in a null.
    std::fprintf(stderr, "%s:%d: contract broken: %.*s\n", site.file, site.line,
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
#else
    if (!site.reported) {
        site.reported = true;
        Log::Error("{}:{}: {}", site.file, site.line, message);
    }
    return false;
#endif
}

}  // namespace driftwood::platform::detail
