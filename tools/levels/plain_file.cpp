// Opening a file without following a link, then reading it only when it is regular.
#include "tools/levels/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/desktop/file_descriptor.h"

namespace torva::levelgen {

std::string ReadPlainFile(const std::filesystem::path& file) {
  // O_NONBLOCK: opening a FIFO to look at it must not wait for a writer.
  const FileDescriptor fd(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ELOOP) throw NotAPlainFile("is a symbolic link");
    throw NotAPlainFile(std::string("cannot be read: ") + std::strerror(errno));
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0)
    throw NotAPlainFile(std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) throw NotAPlainFile("is not a regular file");
  std::string text;
  char buffer[65536];
  while (true) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw NotAPlainFile(std::string("cannot be read: ") + std::strerror(errno));
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace torva::levelgen
