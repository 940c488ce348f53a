// POSIX file calls for the files the user names on the command line.
#include "platform/desktop/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/desktop/file_descriptor.h"

namespace torva {
namespace {

[[noreturn]] void Fail(int error, const std::filesystem::path& path) {
  throw std::system_error(error, std::generic_category(), path.string());
}

// Writes, syncs and closes; the first failure throws.
void WriteWhole(FileDescriptor& fd, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno, path);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // A device or a FIFO cannot be synced, and needs not be.
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) Fail(errno, path);
  if (fd.Close() != 0) Fail(errno, path);
}

void WriteInPlace(const std::filesystem::path& path, std::string_view bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (fd.get() < 0) Fail(errno, path);
  WriteWhole(fd, bytes, path);
}

void WriteAndRename(const std::filesystem::path& path, std::string_view bytes) {
  // The process id keeps two runs from sharing a temporary file; one left by a killed run of
  // the same id is removed, and O_EXCL keeps this one from writing into anything else there.
  std::filesystem::path temporary = path;
  temporary += ".tmp." + std::to_string(::getpid());
  ::unlink(temporary.c_str());
  FileDescriptor fd(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.get() < 0) Fail(errno, path);
  try {
    WriteWhole(fd, bytes, path);
    if (::rename(temporary.c_str(), path.c_str()) != 0) Fail(errno, path);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

}  // namespace

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) Fail(errno, path);
    return WriteAndRename(path, bytes);  // nothing there, or a link to nothing: a new file
  }
  if (!S_ISREG(info.st_mode)) return WriteInPlace(path, bytes);
  // A link to a regular file stays a link: the file it names is replaced.
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(path, error);
  if (error) Fail(error.value(), path);
  WriteAndRename(file, bytes);
}

}  // namespace torva
