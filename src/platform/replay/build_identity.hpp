// BuildId: which build of the game is running — its version and the linker's build identifier of the
// executable, which changes whenever the code does — so a recording made by another build is told
// apart. ContentFingerprint: a hash of every file of a content folder.
#pragma once
#include <filesystem>
#include <string>

namespace driftwood::platform::replay {

// "0.1.0 fb7b84622c7e592f" (natively), "0.1.0 web" (in the browser, which has no such identifier).
std::string BuildId();
// Sixteen hex digits over the files' relative paths and bytes, in path order.
std::string ContentFingerprint(const std::filesystem::path& directory);

}  // namespace driftwood::platform::replay
