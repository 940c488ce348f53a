// The game's texts by key in English, Ukrainian and Russian, in the system's language.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/listeners.h"
#include "engine/routine.h"
#include "engine/singletone.h"

namespace torva {

// A single-instance component whose object survives scene loads. When it is enabled it takes
// the system's language, writes it to the settings and fills the table, so a lookup right after
// Instance() succeeds. One frame after it starts it announces the language once (the developer's
// digit keys switch it through ChangeLanguage, see DeveloperKeys).
class LocalizationManager : public Singletone<LocalizationManager> {
 public:
  using Pair = std::pair<std::string, std::string>;  // language id, text

  // Raised after every change of language.
  Listeners<> OnLanguageChanged;
  // "English", "Ukrainian" or "Russian", or whatever ChangeLanguage was given.
  std::string CurrentLanguageId;
  // Key to its pairs; a lookup uses the first pair of the current language.
  std::map<std::string, std::vector<Pair>, std::less<>> LocalizationDictionary;

  // The text of the key in the current language; none when the row has no pair for it.
  // Throws StringKeyNotFound for a key that is not in the table.
  std::optional<std::string> GetLocalizedElement(std::string_view key) const;
  // The key's text in the current language, or the key itself (the game's keys are their
  // English) when the table has no row or no text for it.
  static std::string Localized(std::string_view key);
  // Takes any id as it comes, logs "Change Language -> <id>" and raises OnLanguageChanged.
  void ChangeLanguage(std::string languageId);

  // A row keyed by its English text. Throws DuplicateStringKey when the key is there already,
  // leaving that row as it was. Pairs are stored English, Russian, Ukrainian.
  void AddKeyValue(const std::string& english, const std::string& ukr, const std::string& rus);
  void AddKeyValue(const std::string& key, const std::string& english, const std::string& ukr,
                   const std::string& rus);
  // Appends one pair, creating the row when needed; never a duplicate-key error.
  void AddKeyValueOne(const std::string& key, const std::string& language,
                      const std::string& message);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void ChangeLanguage();
  void FillDictionary();
  Routine AnnounceAfterOneFrame();

  const std::string EN = "English";
  const std::string RU = "Russian";
  const std::string UKR = "Ukrainian";
  bool filled_ = false;
};

}  // namespace torva
