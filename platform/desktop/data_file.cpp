// POSIX file calls for the data folder.
#include "platform/desktop/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/desktop/file_descriptor.h"

namespace torva {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

// What a path holds instead of a regular file, for the line that refuses it.
std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something else";
}

[[noreturn]] void FailNotRegular(const std::filesystem::path& path, mode_t mode) {
  Fail("Not a regular file (" + KindOf(mode) + "):", path, EINVAL);
}

// Every open here has O_NONBLOCK, so a FIFO never makes it wait: it opens at once, or fails
// with ENXIO when it has no reader (so does a device with nothing behind it).
[[noreturn]] void FailOpen(const char* what, const std::filesystem::path& path, int error) {
  struct stat info {};
  if (error == ENXIO && ::stat(path.c_str(), &info) == 0) FailNotRegular(path, info.st_mode);
  Fail(what, path, error);
}

// Anything but a regular file is refused before a byte is read or written; O_NONBLOCK changes
// nothing for a regular file.
void RequireRegular(const FileDescriptor& fd, const std::filesystem::path& path) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) Fail("Could not read", path, errno);
  if (!S_ISREG(info.st_mode)) FailNotRegular(path, info.st_mode);
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("Could not write", path, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void CreateFolderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) Fail("Could not create the folder", folder, error.value());
}

}  // namespace

std::optional<std::string> ReadDataFile(const std::filesystem::path& path, std::size_t max_bytes) {
  // A link is followed, as the progress database's is: its target must be a regular file.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    FailOpen("Could not open", path, errno);
  }
  RequireRegular(fd, path);
  std::string content;
  char buffer[16384];
  while (content.size() <= max_bytes) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("Could not read", path, errno);
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  if (content.size() > max_bytes + 1) content.resize(max_bytes + 1);
  return content;
}

void WriteDataFileAtomically(const std::filesystem::path& path, std::string_view content) {
  CreateFolderOf(path);
  // The process id keeps two running games from writing one temporary file.
  std::filesystem::path temporary = path;
  temporary += ".tmp." + std::to_string(::getpid());
  try {
    // The temporary file is ours alone: a link found in its place is refused, not followed.
    FileDescriptor fd(::open(temporary.c_str(),
                             O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC,
                             S_IRUSR | S_IWUSR));
    if (fd.get() < 0) FailOpen("Could not create", temporary, errno);
    RequireRegular(fd, temporary);
    WriteAll(fd.get(), content, temporary);
    if (::fsync(fd.get()) != 0) Fail("Could not sync", temporary, errno);
    if (fd.Close() != 0) Fail("Could not close", temporary, errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("Could not replace", path, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

void AppendToDataFile(const std::filesystem::path& path, std::string_view bytes) {
  CreateFolderOf(path);
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                           S_IRUSR | S_IWUSR));
  if (fd.get() < 0) FailOpen("Could not open", path, errno);
  RequireRegular(fd, path);
  WriteAll(fd.get(), bytes, path);
  if (fd.Close() != 0) Fail("Could not close", path, errno);
}

}  // namespace torva
