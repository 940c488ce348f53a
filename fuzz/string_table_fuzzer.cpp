// String-table rows added to the localisation manager beside the built-in ones, one a line,
// fields separated by tabs:
//   english, ukrainian, russian              a row keyed by its English text
//   key, english, ukrainian, russian         a row with a key of its own
//   +key, language, text                     one more pair for a row
//   !language                                a change of language
//   key                                      a lookup
// Every lookup answers as the rows added say, a key added twice raises DuplicateStringKey and
// leaves its row alone, an unknown key raises StringKeyNotFound, and the language change logs
// one line without a line break.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/headless/headless_game.h"
#include "fuzz/fuzz_check.h"
#include "localisation/localization_manager.h"
#include "localisation/string_table_error.h"

using namespace torva;

namespace {

using Dictionary = decltype(LocalizationManager::LocalizationDictionary);

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

struct Fixture {
  HeadlessGame game;
  LocalizationManager* manager = LocalizationManager::Instance();
  Dictionary builtIn = manager->LocalizationDictionary;
};

std::optional<std::string> Expected(const Dictionary& model, const std::string& key,
                                    const std::string& language) {
  for (const auto& [id, text] : model.at(key))
    if (id == language) return text;
  return std::nullopt;
}

void CheckLookup(const LocalizationManager& manager, const Dictionary& model,
                 const std::string& key) {
  if (!model.contains(key)) {
    try {
      (void)manager.GetLocalizedElement(key);
      fuzz::Fail("a key that is not in the table was found");
    } catch (const StringKeyNotFound&) {
    }
    return;
  }
  fuzz::Require(manager.GetLocalizedElement(key) == Expected(model, key, manager.CurrentLanguageId),
                "a lookup gave another text than the row holds");
}

void AddRow(LocalizationManager& manager, Dictionary& model, const std::vector<std::string>& f) {
  const bool keyed = f.size() == 4;
  const std::string& key = f[0];
  const std::string& english = keyed ? f[1] : f[0];
  const std::string& ukrainian = f[keyed ? 2 : 1];
  const std::string& russian = f[keyed ? 3 : 2];
  const bool duplicate = model.contains(key);
  try {
    if (keyed)
      manager.AddKeyValue(key, english, ukrainian, russian);
    else
      manager.AddKeyValue(english, ukrainian, russian);
    fuzz::Require(!duplicate, "a key added twice was taken");
    model[key] = {{"English", english}, {"Russian", russian}, {"Ukrainian", ukrainian}};
  } catch (const DuplicateStringKey&) {
    fuzz::Require(duplicate, "a new key was refused as a duplicate");
  }
  for (const char* language : {"English", "Ukrainian", "Russian"})
    fuzz::Require(manager.LocalizationDictionary.at(key) == model.at(key) &&
                      Expected(model, key, language) ==
                          Expected(manager.LocalizationDictionary, key, language),
                  "a row holds other texts than were added");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  LocalizationManager& manager = *fixture.manager;
  manager.LocalizationDictionary = fixture.builtIn;
  manager.CurrentLanguageId = "English";
  fixture.game.log().Clear();
  Dictionary model = fixture.builtIn;

  for (const std::string& line : Split(fuzz::AsText(data, size), '\n')) {
    if (line.starts_with('!')) {
      const std::size_t before = fixture.game.log().lines().size();
      manager.ChangeLanguage(line.substr(1));
      const auto& lines = fixture.game.log().lines();
      fuzz::Require(lines.size() == before + 1, "a change of language did not log one line");
      fuzz::Require(lines.back().text.find_first_of("\r\n") == std::string::npos,
                    "a change of language logged a line break");
      continue;
    }
    std::vector<std::string> fields = Split(line, '\t');
    if (line.starts_with('+') && fields.size() == 3) {
      const std::string key = fields[0].substr(1);
      manager.AddKeyValueOne(key, fields[1], fields[2]);
      model[key].emplace_back(fields[1], fields[2]);
      CheckLookup(manager, model, key);
    } else if (fields.size() == 3 || fields.size() == 4) {
      AddRow(manager, model, fields);
      CheckLookup(manager, model, fields[0]);
    } else {
      CheckLookup(manager, model, line);
    }
  }
  fuzz::Require(manager.LocalizationDictionary == model, "the table is not the rows added");
  return 0;
}
