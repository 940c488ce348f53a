// Writing a file the user named, such as a screenshot, so that a failed write leaves nothing
// half-written behind.
#pragma once

#include <filesystem>
#include <string_view>

namespace torva {

// A new file, or a regular one (a link to one stays a link), is written whole beside its place
// and renamed over it, so a full disk or a size limit leaves no partial file and an old one as it
// was. Anything else the path names (a device such as /dev/full, a FIFO) is written in place,
// never created nor removed. Every write, the sync and the close are checked; a failure throws
// std::system_error with the system's reason.
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace torva
