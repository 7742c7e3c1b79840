// Json: the JSON value type, declared only. Headers that name Json in signatures include this; the
// .cpp files that build or read JSON include platform/storage/json.hpp.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace driftwood::platform {

using Json = nlohmann::ordered_json;

}  // namespace driftwood::platform
