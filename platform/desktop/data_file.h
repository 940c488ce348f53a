// Reading and writing the small files of the data folder without ever leaving half a file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace torva {

// Failures of these throw std::system_error naming the path and the system's reason. Only a
// regular file is read or written (a link to one is followed): a FIFO, a device or a folder in
// its place is refused at once, never waited on.

// The whole file, or none when it does not exist. A file larger than max_bytes is read only up
// to max_bytes + 1 bytes, so the caller can tell that it is too large without reading it all.
std::optional<std::string> ReadDataFile(const std::filesystem::path& path, std::size_t max_bytes);

// Writes a temporary file beside the target, syncs it and renames it over the target, so a
// crash leaves either the old or the new content. Creates the folder when it is missing.
void WriteDataFileAtomically(const std::filesystem::path& path, std::string_view content);

// Appends the bytes in one write to a file opened for appending (created when missing, with its
// folder), so lines from two processes never interleave.
void AppendToDataFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace torva
