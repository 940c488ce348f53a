// An open POSIX file descriptor, closed on every way out.
#pragma once

#include <unistd.h>

namespace torva {

class FileDescriptor {
 public:
  // Takes a descriptor as open(2) returns it; a negative one holds nothing.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Reports the error of close itself, which can be the first sign of a failed write.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

}  // namespace torva
