// Opening a web page or a mail address with the desktop's default program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/log.h"

namespace torva {

// Only http://, https:// and mailto: addresses are opened; anything else (file:, a bare path, an
// option-like "-x", control characters or spaces) is refused with a log line. The address goes
// to the opener program as one argument of an argument vector, never through a shell.
class UrlOpener {
 public:
  static constexpr std::size_t kMaxLength = 8192;

  // program: found on PATH when it holds no slash ("xdg-open" on a desktop).
  UrlOpener(Log& log, std::string program) : log_(log), program_(std::move(program)) {}
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;
  // Collects the openers that have finished; ones still running are left to the system.
  ~UrlOpener() { Reap(); }

  // Empty when the address may be opened, else why not.
  static std::string RefusalReason(std::string_view url);
  // True when the opener was started; its own success is not waited for.
  bool Open(std::string_view url);

 private:
  void Reap();

  Log& log_;
  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace torva
