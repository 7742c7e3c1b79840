// What the two log sources share behind log.hpp: the spdlog logger's extra sinks and level mapping.
// Only log.cpp and capturing_log_sink.cpp include this, so spdlog reaches no other file.
#pragma once

#include <spdlog/spdlog.h>

#include <memory>

#include "platform/log/log.hpp"

namespace driftwood::platform::detail {

// Extra sinks (the capturing sink of tests). The logger passes a message on when any sink wants it.
void AddLogSink(std::shared_ptr<spdlog::sinks::sink> sink);
void RemoveLogSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

spdlog::level::level_enum ToSpdlog(LogLevel level);
LogLevel FromSpdlog(spdlog::level::level_enum level);

}  // namespace driftwood::platform::detail
