// The statistics panel: totals from the records, the progress file out and in.
#include "screens/statistics_panel.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "levels/catalogue_boards.h"
#include "localisation/localization_manager.h"
#include "persistence/level_records.h"
#include "persistence/player_statistics.h"
#include "persistence/progress.h"
#include "persistence/progress_export.h"
#include "persistence/progress_import.h"

namespace torva {
namespace {

void SetNumber(const Ref<Text>& label, long long value) {
  if (Text* t = label.get()) t->SetText(std::to_string(value));
}

}  // namespace

// The transfer buttons are shown only where the platform can move files. The last transfer message
// is wiped and the totals are read afresh on each showing. A chooser still open from an earlier
// showing stays awaited, because the flag is left alone.
void StatisticsPanel::OnEnable() {
  const bool files = engine().platform().CanTransferFiles();
  for (const Ref<Button>& b : {buttonExport, buttonImport})
    if (Button* button = b.get()) button->game_object().SetActive(files);
  if (Text* t = TextTransfer.get()) t->SetText("");
  ShowTotals();
}

void StatisticsPanel::Update() {
  // The platform is asked for a file only after this panel opened a chooser.
  if (!awaitingFile_) return;
  // A chooser closed without a choice gives nothing; a later choice is still taken.
  if (std::optional<std::string> file = engine().platform().TakeChosenFile()) {
    // Cleared before the import, so one opened chooser brings in at most one file, whether or not
    // the import succeeds.
    awaitingFile_ = false;
    Import(*file);
  }
}

void StatisticsPanel::ShowTotals() {
  // The date goes in with the records because the daily streak depends on which day it is now.
  const PlayerStatistics s = GatherStatistics(Progress::game(), Progress::records(),
                                              DailyDateText(engine().platform().Now()));
  SetNumber(TextLevelsCompleted, s.levelsCompleted);
  SetNumber(TextPerfectSolves, s.perfectSolves);
  SetNumber(TextStars, s.stars);
  SetNumber(TextHintsUsed, s.hintsUsed);
  SetNumber(TextDailyStreak, s.dailyStreak);
  SetNumber(TextLongestStreak, s.longestStreak);
}

void StatisticsPanel::SayTransfer(const char* key) {
  if (Text* t = TextTransfer.get()) t->SetText(LocalizationManager::Localized(key));
}

void StatisticsPanel::OnButtonExportClick() {
  try {
    const CatalogueBoards catalogue = ReadCatalogueBoards(engine().resources());
    const std::string text = ProgressExportText(catalogue, Progress::game(), Progress::records());
    // A refused offer and a runtime error while the text is made both end at the failure message
    // below. Only an accepted offer returns early.
    if (engine().platform().OfferFile(kExportFileName, text)) {
      engine().log().Info("Progress offered as " + std::string(kExportFileName));
      SayTransfer("Progress file saved");
      return;
    }
  } catch (const std::runtime_error& e) {
    engine().log().Error(std::string("The progress file could not be made: ") + e.what());
  }
  SayTransfer("The progress file could not be saved");
}

void StatisticsPanel::OnButtonImportClick() {
  // The return value tells only whether a chooser opened. The file itself is collected by Update
  // in a later frame.
  awaitingFile_ = engine().platform().ChooseFile();
  if (!awaitingFile_) SayTransfer("No file can be chosen here");
}

void StatisticsPanel::Import(const std::string& file) {
  try {
    const CatalogueBoards catalogue = ReadCatalogueBoards(engine().resources());
    // Reading and merging are separate steps. A file that fails the check throws here, before the
    // merge touches the progress or the records, and the save follows only a finished merge.
    const ImportedProgress imported = ReadProgressImport(file, catalogue);
    MergeImportedProgress(imported, Progress::game(), Progress::records());
    Progress::SaveNow();
  } catch (const ProgressImportError& e) {
    // The store is left as it was: the file is checked whole before anything is taken.
    engine().log().Warning(std::string("The chosen file is no progress file: ") + e.what());
    SayTransfer("Not a progress file");
    return;
  } catch (const std::runtime_error& e) {
    engine().log().Error(std::string("The progress file could not be read: ") + e.what());
    // The player reads the same words as for a wrong file; only the log tells the two cases apart,
    // by its level and text.
    SayTransfer("Not a progress file");
    return;
  }
  engine().log().Info("Progress imported from a chosen file");
  SayTransfer("Progress imported");
  // The panel stays open through an import, so the merged totals have to be drawn again.
  ShowTotals();
}

}  // namespace torva
