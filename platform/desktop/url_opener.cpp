// posix_spawnp of the opener with an argument vector.
#include "platform/desktop/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/text.h"

extern char** environ;

namespace torva {
namespace {

// Safe to put in a log line: no control characters, and not too long.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 120)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7F) ? '?' : c;
  }
  if (url.size() > 120) out += "...";
  return out;
}

}  // namespace

std::string UrlOpener::RefusalReason(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxLength) return "the address is too long";
  const bool web = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
  const bool mail = StartsWithNoCase(url, "mailto:");
  if (!web && !mail) return "only http, https and mailto addresses are opened";
  if (web && url.find_first_not_of('/', url.find(':') + 1) == std::string_view::npos)
    return "the address has no host";
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return "the address holds a space or a control character";
  }
  return {};
}

bool UrlOpener::Open(std::string_view url) {
  Reap();
  if (const std::string reason = RefusalReason(url); !reason.empty()) {
    log_.Warning("OpenUrl: refused (" + reason + "): " + Printable(url));
    return false;
  }
  std::string program = program_;
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    // The address in the line, so a player without the opener can still go there.
    log_.Warning("OpenUrl: could not start " + program_ + " (" + std::strerror(error) +
                 ") to open " + Printable(url));
    return false;
  }
  running_.push_back(pid);
  return true;
}

void UrlOpener::Reap() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;  // finished, or not ours any more
  });
}

}  // namespace torva
