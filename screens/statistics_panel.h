// The menu's statistics: the player's totals and daily streak, and where the platform offers
// files (the page), the progress file to keep and one to bring in.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace torva {

class Button;
class Text;

class StatisticsPanel : public Component {
 public:
  // The name a kept progress file is offered under.
  static constexpr const char* kExportFileName = "torva-progress.json";

  Ref<Text> TextLevelsCompleted;
  Ref<Text> TextPerfectSolves;
  Ref<Text> TextStars;
  Ref<Text> TextHintsUsed;
  Ref<Text> TextDailyStreak;
  Ref<Text> TextLongestStreak;
  Ref<Text> TextTransfer;  // how the last export or import went
  Ref<Button> buttonExport;
  Ref<Button> buttonImport;

  void OnButtonExportClick();
  void OnButtonImportClick();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShowTotals();
  void Import(const std::string& file);
  void SayTransfer(const char* key);

  bool awaitingFile_ = false;  // a chooser is open; its file comes in a later frame
};

}  // namespace torva
