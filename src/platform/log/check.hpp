// DW_CHECK(condition, message): a contract the code relies on, checked where breaking it would
// otherwise pass without a word.
//
//   if (!DW_CHECK(value != nullptr, "no value named " + name)) return fallback;
//
// Debug builds stop at the first broken contract, printing file, line and message, so the fault is
// found where it happens. Release builds log the message once per call site, at error level, and the
// macro yields false so the caller takes its soft path (skip, fall back, return). The message is
// built only when the contract is broken; it may be anything a std::string_view can be made from.
#pragma once

#include <string_view>

namespace driftwood::platform::detail {

struct CheckSite {
    const char* file;
    int line;
    bool reported = false;
};

// Debug: prints and aborts. Release: logs once per site. Returns false.
bool CheckFailed(CheckSite& site, std::string_view message);

}  // namespace driftwood::platform::detail

#define DW_CHECK(condition, message)                                                         \
    (static_cast<bool>(condition)                                                            \
         ? true                                                                              \
         : ::driftwood::platform::detail::CheckFailed(                                       \
               []() -> ::driftwood::platform::detail::CheckSite& {                           \
                   static ::driftwood::platform::detail::CheckSite site{__FILE__, __LINE__}; \
                   return site;                                                              \
               }(),                                                                          \
               (message)))
