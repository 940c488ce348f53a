// A label from the string table.
#include "localisation/localized_text.h"

#include "engine/game_object.h"
#include "engine/text.h"
#include "localisation/localization_manager.h"
#include "localisation/string_table_error.h"

namespace torva {

void LocalizedText::Refresh() {
  Text* label = game_object().GetComponent<Text>();
  if (label == nullptr) return;
  try {
    if (auto text = LocalizationManager::Instance()->GetLocalizedElement(key))
      label->SetText(std::move(*text));
  } catch (const StringKeyNotFound&) {
    // No row: the scene data's own text stands.
  }
}

void LocalizedText::OnEnable() {
  language_.Add(MakeRef(*LocalizationManager::Instance()), &LocalizationManager::OnLanguageChanged,
                [this] { Refresh(); });
  Refresh();
}

void LocalizedText::Start() {
  Refresh();
}

void LocalizedText::OnDisable() {
  language_.Clear();
}

}  // namespace torva
