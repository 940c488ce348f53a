// Writing a folder beside its old self and swapping it in.
#include "levels/staged_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace torva {
namespace {

namespace fs = std::filesystem;

fs::path Beside(const fs::path& target, const char* suffix) {
  fs::path p = target;
  p += suffix;
  return p;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

StagedFolder::StagedFolder(fs::path target)
    : target_(std::move(target)), staged_(Beside(target_, ".new")) {
  if (!target_.parent_path().empty()) fs::create_directories(target_.parent_path());
  fs::remove_all(staged_);  // a link there goes, not what it points to
  fs::create_directory(staged_);
}

StagedFolder::~StagedFolder() {
  if (committed_) return;
  std::error_code ignored;
  fs::remove_all(staged_, ignored);
}

void StagedFolder::Write(const std::string& name, std::string_view text) const {
  const fs::path file = staged_ / name;
  // "x": the file must be new, so a link or a FIFO put there is refused, never written through.
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wbx"));
  if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
  const bool written = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
  const int error = errno;
  if (!written || std::fclose(out.release()) != 0)
    throw std::runtime_error("cannot write " + file.string() + ": " +
                             std::strerror(written ? errno : error));
}

void StagedFolder::CarryOver(const std::function<bool(const fs::path& name)>& keep) const {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(target_, ec))) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(target_)) {
    const fs::path name = entry.path().filename();
    if (!keep(name)) continue;
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status))
      fs::copy_symlink(entry.path(), staged_ / name);
    else if (fs::is_regular_file(status) || fs::is_directory(status))
      fs::copy(entry.path(), staged_ / name,
               fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
}

void StagedFolder::Commit() {
  const fs::path old = Beside(target_, ".old");
  fs::remove_all(old);
  std::error_code ec;
  const bool present = fs::exists(fs::symlink_status(target_, ec));
  // Two renames: should the run stop between them, the old folder is still whole at ".old".
  if (present) fs::rename(target_, old);
  fs::rename(staged_, target_);
  committed_ = true;
  fs::remove_all(old);
}

}  // namespace torva
