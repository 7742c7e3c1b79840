// Moving a file to a name that must not exist yet, wherever the file system allows it: rename
// without replacing, else a hard link and an unlink, else (no hard links: the browser's file
// system, some mounted drives) a copy to a newly created file and an unlink. The target is never
// replaced: an existing one fails with EEXIST.
#pragma once
#include <filesystem>

namespace driftwood::platform {

// True when `from` is gone and `to` holds its bytes; otherwise false with errno set, and both
// files as they were.
bool MoveFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The last way: copy into a file created for it (O_EXCL), flush it, then unlink `from`. A copy
// that fails half way is removed again.
bool CopyThenDelete(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace driftwood::platform
