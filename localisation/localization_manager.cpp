// Language choice, the keyboard switch and lookups in the string table.
#include "localisation/localization_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "localisation/string_table.h"
#include "localisation/string_table_error.h"
#include "persistence/progress.h"

namespace torva {

void LocalizationManager::Awake() {
  game_object().DontDestroyOnLoad();
  Singletone<LocalizationManager>::Awake();
}

void LocalizationManager::OnEnable() {
  const std::string system = engine().platform().SystemLanguage();
  // Any system language other than Ukrainian or Russian falls back to English, so "French" selects
  // "English".
  CurrentLanguageId = system == UKR ? UKR : system == RU ? RU : EN;
  // Written for the record only: the language follows the system at every start.
  Progress::settings().LanguageId = CurrentLanguageId;
  // Enabled again after a disable, the table is already complete; filling it twice would only
  // raise duplicate keys.
  if (!filled_) FillDictionary();
}

void LocalizationManager::Start() {
  StartRoutine(AnnounceAfterOneFrame());
}

// The wait lets listeners that are added during the starting frame hear the announcement. The
// language itself does not change here.
Routine LocalizationManager::AnnounceAfterOneFrame() {
  co_await NextFrame{};
  ChangeLanguage();
}

// Two misses end in the same fallback: an unknown key throws and is caught, while a row without
// the current language gives no text. Other exceptions reach the caller.
std::string LocalizationManager::Localized(std::string_view key) {
  try {
    if (auto text = Instance()->GetLocalizedElement(key)) return *text;
  } catch (const StringKeyNotFound&) {
  }
  return std::string(key);
}

std::optional<std::string> LocalizationManager::GetLocalizedElement(std::string_view key) const {
  // The map's transparent comparison (std::less<>) lets a string_view be looked up without
  // building a string.
  const auto row = LocalizationDictionary.find(key);
  if (row == LocalizationDictionary.end()) throw StringKeyNotFound(std::string(key));
  for (const auto& [language, text] : row->second)
    if (language == CurrentLanguageId) return text;
  return std::nullopt;
}

void LocalizationManager::ChangeLanguage(std::string languageId) {
  // Stored before the event is raised, so listeners that look up texts already get the new
  // language.
  CurrentLanguageId = std::move(languageId);
  ChangeLanguage();
}

void LocalizationManager::ChangeLanguage() {
  // Only this copy is cleaned; CurrentLanguageId keeps the id as given. An id of "a\nb" is logged
  // as "a b".
  std::string line = "Change Language -> " + CurrentLanguageId;
  // A log line holds no line break, whatever id a caller passed.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  engine().log().Info(line);
  OnLanguageChanged.Invoke();
}

void LocalizationManager::AddKeyValue(const std::string& english, const std::string& ukr,
                                      const std::string& rus) {
  AddKeyValue(english, english, ukr, rus);
}

void LocalizationManager::AddKeyValue(const std::string& key, const std::string& english,
                                      const std::string& ukr, const std::string& rus) {
  // try_emplace adds an empty row only if the key is absent, so an existing row is untouched when
  // the duplicate is reported.
  const auto [row, added] = LocalizationDictionary.try_emplace(key);
  if (!added) throw DuplicateStringKey(key);
  row->second = {{EN, english}, {RU, rus}, {UKR, ukr}};
}

void LocalizationManager::AddKeyValueOne(const std::string& key, const std::string& language,
                                         const std::string& message) {
  // A pair goes after those already in the row, and lookups stop at the first match, so a second
  // text for the same language does not replace the earlier one.
  LocalizationDictionary[key].emplace_back(language, message);
}

void LocalizationManager::FillDictionary() {
  for (const StringTableRow& r : BuiltInStrings()) {
    if (r.key == r.english)
      AddKeyValue(std::string(r.english), std::string(r.ukrainian), std::string(r.russian));
    else
      AddKeyValue(std::string(r.key), std::string(r.english), std::string(r.ukrainian),
                  std::string(r.russian));
  }
  // Set only once every row is in, so a fill that throws part-way does not count as done.
  filled_ = true;
}

}  // namespace torva
