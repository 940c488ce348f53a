// Test support: a file or folder made read-only for this process and the processes it starts,
// root included, so that tests can see what the game does with progress it cannot write.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace torva::testing {

// A path made read-only for this process, root included, until the object goes: a read-only
// bind mount in a private mount namespace where the process may make one; else, for a user
// other than root, the file mode. Why neither works, when it does not.
class ReadOnlyPath {
 public:
  explicit ReadOnlyPath(std::filesystem::path path) : path_(std::move(path)) {
    if (unshare(CLONE_NEWNS) == 0 &&
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) == 0) {
      mounted_ = true;
      if (mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
        return;
      failure_ = std::string("cannot remount read-only: ") + std::strerror(errno);
      return;
    }
    const std::string no_mount = std::strerror(errno);
    if (geteuid() == 0) {
      failure_ =
          "running as root, where file modes do not stop writes, and no read-only mount "
          "can be made (" +
          no_mount + ")";
      return;
    }
    mode_ = std::filesystem::status(path_).permissions();
    std::filesystem::permissions(path_,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
  }
  ReadOnlyPath(const ReadOnlyPath&) = delete;
  ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;
  ~ReadOnlyPath() { Clear(); }

  const std::optional<std::string>& failure() const { return failure_; }
  void Clear() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    mounted_ = false;
    if (mode_) std::filesystem::permissions(path_, *mode_);
    mode_.reset();
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::optional<std::filesystem::perms> mode_;
  std::optional<std::string> failure_;
};

}  // namespace torva::testing
