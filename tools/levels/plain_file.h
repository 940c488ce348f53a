// Reading a level file from disk as the tools must: only a regular file, never through a link.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace torva::levelgen {

// A path that is not a regular file one can read; the message says what it is instead.
class NotAPlainFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of file. A link (a link loop included) is not followed and a FIFO or a device is
// never read, since one would hang the read and the other never end it: each, and a file that
// cannot be opened or read, is a NotAPlainFile ("is a symbolic link", "is not a regular
// file", "cannot be read: ...").
std::string ReadPlainFile(const std::filesystem::path& file);

}  // namespace torva::levelgen
