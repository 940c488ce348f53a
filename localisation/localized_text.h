// A label whose text is a row of the string table, in the player's language, kept current when
// the language changes.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/subscriptions.h"

namespace torva {

// Put it beside a Text. When enabled, when it starts (the scene data sets the key after it was
// added), and after every change of language, the Text takes the
// row `key` in the current language; a key without a row (or without a text in that language)
// leaves the label as the scene data wrote it, so a label always reads something.
class LocalizedText : public Component {
 public:
  std::string key;

  // Sets the label now; what the hooks call.
  void Refresh();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  Subscriptions language_;
};

}  // namespace torva
