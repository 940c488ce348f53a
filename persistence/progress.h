// What the player has done and chosen: completed levels, the last level played, settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/difficulty.h"
#include "persistence/level_records.h"
#include "persistence/persisted_field.h"
#include "persistence/progress_base.h"

namespace torva {

// Stored as "Progress+Game+_game", "Progress+Settings+_settings" and "Progress+Records+_records"
// (the bests and stars, LevelRecords). Records change in memory
// and are written at the save moments of ProgressBase; a change that must survive a killed
// process at once (a level completed, a setting changed) is followed by Progress::SaveNow().
class Progress : public ProgressBase<Progress> {
 public:
  struct Game {
    bool ISAuthenticateGameCentre = false;  // stored only
    bool IsRateUs = false;                  // the player has once gone to the store page
    bool DailyLevelCompleted = false;
    std::int32_t DailyLevelCompletedDay = 0;  // day of the year, 1 to 366
    std::int32_t EndedLevels = 1;             // running count of completed levels
    // Completion flags by index within PRACTICE ... ALIEN; lengthened at start-up.
    std::vector<bool> Levels_Difficulty_1;
    std::vector<bool> Levels_Difficulty_2;
    std::vector<bool> Levels_Difficulty_3;
    std::vector<bool> Levels_Difficulty_4;
    std::vector<bool> Levels_Difficulty_5;
    std::vector<bool> Levels_Difficulty_6;
    std::vector<bool> Levels_Difficulty_7;
    // Stored only.
    std::int32_t Level_Difficulty_1 = 1;
    std::int32_t Level_Difficulty_2 = 1;
    std::int32_t Level_Difficulty_3 = 1;
    std::int32_t Level_Difficulty_4 = 1;
    std::int32_t Level_Difficulty_5 = 1;
    std::int32_t Level_Difficulty_6 = 1;
    std::int32_t Level_Difficulty_7 = 1;
    std::int32_t NotificationID = -1;   // the scheduled reminder, -1 when none
    std::int32_t LastLevelPlayed = -1;  // global index of the last level started, -1 before any
    bool SetupNotifications = false;    // the reminders were scheduled once

    // The completion list of dif; nullptr for a value outside the enum.
    std::vector<bool>* GetLevels(Difficulty dif);
    const std::vector<bool>* GetLevels(Difficulty dif) const;
    // Entry `level` (from 0) of that list; false for an unknown difficulty. std::out_of_range
    // for an index outside the list.
    bool GetLevel(Difficulty dif, std::int32_t level) const;
    // Marks the level completed (in memory: the caller saves, see Progress::SaveNow). Nothing
    // for an unknown difficulty; std::out_of_range for an index outside the list.
    void SetLevel(Difficulty dif, std::int32_t level);
    // Takes in what another copy of the game stored: a level completed in either stays
    // completed, each counter is the larger, a flag once set stays set. The last level played
    // and the reminder are this copy's own.
    void MergeStored(const Game& stored);
    // How many levels of the catalogue's dif are completed: flags stored past its count (a long
    // list from elsewhere) belong to no level. 0 for an unknown difficulty.
    int CompletedLevels(Difficulty dif) const;

    bool operator==(const Game&) const = default;

    static constexpr const char* kXmlName = "Game";
    template <class V, class Self>
    static void Fields(V& v, Self& self) {
      v.Element("ISAuthenticateGameCentre", self.ISAuthenticateGameCentre);
      v.Element("IsRateUs", self.IsRateUs);
      v.Element("DailyLevelCompleted", self.DailyLevelCompleted);
      v.Element("DailyLevelCompletedDay", self.DailyLevelCompletedDay);
      v.Element("EndedLevels", self.EndedLevels);
      v.List("Levels_Difficulty_1", "boolean", self.Levels_Difficulty_1);
      v.List("Levels_Difficulty_2", "boolean", self.Levels_Difficulty_2);
      v.List("Levels_Difficulty_3", "boolean", self.Levels_Difficulty_3);
      v.List("Levels_Difficulty_4", "boolean", self.Levels_Difficulty_4);
      v.List("Levels_Difficulty_5", "boolean", self.Levels_Difficulty_5);
      v.List("Levels_Difficulty_6", "boolean", self.Levels_Difficulty_6);
      v.List("Levels_Difficulty_7", "boolean", self.Levels_Difficulty_7);
      v.Element("Level_Difficulty_1", self.Level_Difficulty_1);
      v.Element("Level_Difficulty_2", self.Level_Difficulty_2);
      v.Element("Level_Difficulty_3", self.Level_Difficulty_3);
      v.Element("Level_Difficulty_4", self.Level_Difficulty_4);
      v.Element("Level_Difficulty_5", self.Level_Difficulty_5);
      v.Element("Level_Difficulty_6", self.Level_Difficulty_6);
      v.Element("Level_Difficulty_7", self.Level_Difficulty_7);
      v.Element("NotificationID", self.NotificationID);
      v.Element("LastLevelPlayed", self.LastLevelPlayed);
      v.Element("SetupNotifications", self.SetupNotifications);
    }
  };

  struct Settings {
    bool IsSetup = false;          // set by the starting data on the first start
    bool IsMusic = true;           // music and sound effects on
    bool IsSound = true;           // stored only
    bool IsNotifications = false;  // stored only
    bool RateUs = false;           // stored only
    std::string LanguageId;        // "English", "Russian" or "Ukrainian"
    float VolumeMusic = 0.65f;

    bool operator==(const Settings&) const = default;

    static constexpr const char* kXmlName = "Settings";
    template <class V, class Self>
    static void Fields(V& v, Self& self) {
      v.Element("IsSetup", self.IsSetup);
      v.Element("IsMusic", self.IsMusic);
      v.Element("IsSound", self.IsSound);
      v.Element("IsNotifications", self.IsNotifications);
      v.Element("RateUs", self.RateUs);
      v.Element("LanguageId", self.LanguageId);
      // A stored NaN or infinity is no volume to play music at.
      v.FiniteElement("VolumeMusic", self.VolumeMusic);
    }
  };

  // The records of the one instance, created and loaded on first use. Assign through them to
  // replace a record.
  static Game& game() { return instance()._game; }
  static Settings& settings() { return instance()._settings; }
  static LevelRecords& records() { return instance()._records; }

  // Wipes the whole storage, flushes it, and puts default records in place (without the
  // starting data, so the completion lists stay empty until the next start).
  void Reset();
  static void ResetProgress() { instance().Reset(); }
  // Writes every record now, for changes that must not wait for the next save moment.
  static void SaveNow() { Save(); }
  // The same, through to the disk: a power cut right after keeps it (a level completed).
  static void SaveNowDurably() { SaveDurably(); }

  // Lengthens short completion lists and marks the settings as set up.
  void SetupStartingProgressData() override;

  static const std::vector<PersistedField<Progress>>& PersistedFields();

 private:
  Game _game;
  Settings _settings;
  LevelRecords _records;
};

}  // namespace torva
