// Locale variables to a language name.
#include "platform/desktop/system_language.h"

#include <array>
#include <cctype>
#include <string_view>

namespace torva {
namespace {

// "uk_UA.UTF-8@euro" -> "uk": the part before territory, codeset and modifier, in lower case.
std::string LanguageCode(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

// LANGUAGE is a priority list such as "uk:en"; its first non-empty entry is the user's choice.
std::string FirstListEntry(std::string_view list) {
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (!entry.empty()) return std::string(entry);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

std::string SystemLanguage(const EnvironmentLookup& environment) {
  std::string locale;
  for (const std::string_view name :
       std::array<std::string_view, 4>{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = environment(name);
    if (!value) continue;
    locale = name == "LANGUAGE" ? FirstListEntry(*value) : *value;
    if (!locale.empty()) break;
  }
  const std::string code = LanguageCode(locale);
  if (code == "uk") return "Ukrainian";
  if (code == "ru") return "Russian";
  return "English";
}

}  // namespace torva
