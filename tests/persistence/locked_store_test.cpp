// Loading the progress while another process holds the database's write lock.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/headless/folder_resources.h"
#include "engine/headless/memory_log.h"
#include "engine/headless/recording_audio_device.h"
#include "engine/headless/recording_platform.h"
#include "persistence/progress.h"
#include "persistence/sqlite_key_value_store.h"
#include "tests/support/temp_folder.h"
#include "util/xml.h"

namespace torva {
namespace {

using testing::TempFolder;

const char* const kGameKey = "Progress+Game+_game";
const char* const kSettingsKey = "Progress+Settings+_settings";

// A second connection to the database in the middle of a write transaction, as another copy of
// the game (or a backup tool) would hold it.
class WriteLock {
 public:
  explicit WriteLock(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot take the write lock: " << sqlite3_errmsg(db_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  ~WriteLock() { Release(); }
  void Release() {
    if (db_ == nullptr) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// One run of the game on the database file, with the headless services around the real store.
struct GameRun {
  explicit GameRun(const std::filesystem::path& file)
      : store(file),
        resources(file.parent_path()),
        engine(Services{store, resources, audio, log, platform}) {
    engine.scenes().Register("Menu", [](Engine&) {});
  }
  std::size_t Warnings(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& line : log.lines())
      if (line.severity == LogSeverity::Warning && line.text.find(fragment) != std::string::npos)
        ++n;
    return n;
  }

  SqliteKeyValueStore store;
  FolderResources resources;
  RecordingAudioDevice audio;
  MemoryLog log;
  RecordingPlatform platform;
  Engine engine;
};

std::optional<std::string> StoredIn(const std::filesystem::path& file, const char* key) {
  return SqliteKeyValueStore(file).GetString(key);
}

TEST(LockedStore, AnUnreadableRecordWhoseBackupCannotBeWrittenIsNeverSavedOver) {
  TempFolder folder;
  const auto file = folder.path() / "progress.db";
  const std::string malformed = "<Game><EndedLevels>12</EndedLevels><IsRateUs>tr";
  Progress::Settings settings;
  settings.IsSetup = true;
  settings.IsMusic = false;
  settings.LanguageId = "Ukrainian";
  settings.VolumeMusic = 0.25f;
  {
    SqliteKeyValueStore seed(file);
    seed.SetString(kGameKey, malformed);
    seed.SetString(kSettingsKey, XML::Serialize(settings));
  }

  {
    WriteLock lock(file);
    GameRun run(file);
    // The backup waits out the busy timeout and fails; loading goes on all the same.
    ASSERT_NO_THROW(Progress::game());
    EXPECT_EQ(Progress::game().EndedLevels, 1);
    EXPECT_EQ(Progress::game().Levels_Difficulty_2.size(), 280u) << "the starting data ran";
    EXPECT_EQ(Progress::settings(), settings) << "the good record loaded";
    EXPECT_EQ(run.Warnings("\"Progress+Game+_game\""), 1u);
    EXPECT_EQ(run.Warnings("not saved over"), 1u);
    lock.Release();

    // Play on, then every save moment: none of them writes the game record.
    Progress::game().EndedLevels = 30;
    Progress::settings().VolumeMusic = 0.5f;
    Progress::SaveNow();
    run.engine.BootScene("Menu");
    run.engine.Step(1.0f / 60);
    run.engine.SetApplicationPaused(true);
    run.engine.SetApplicationPaused(false);
    run.engine.Quit();
    EXPECT_EQ(run.log.error_count(), 0u);
    EXPECT_EQ(run.log.lines().size(), 1u);
  }
  EXPECT_EQ(StoredIn(file, kGameKey), malformed);
  EXPECT_EQ(StoredIn(file, std::string(kGameKey).append(".corrupt").c_str()), std::nullopt);
  settings.VolumeMusic = 0.5f;  // the good record is saved as usual
  EXPECT_EQ(XML::Deserialize<Progress::Settings>(StoredIn(file, kSettingsKey).value()), settings);

  // The next start, with the lock gone, keeps the text aside and saves the record again.
  {
    GameRun run(file);
    EXPECT_EQ(Progress::game().EndedLevels, 1);
    EXPECT_EQ(run.Warnings("is kept under \"Progress+Game+_game.corrupt\""), 1u);
    Progress::game().EndedLevels = 2;
    run.engine.Quit();
  }
  EXPECT_EQ(StoredIn(file, "Progress+Game+_game.corrupt"), malformed);
  EXPECT_EQ(XML::Deserialize<Progress::Game>(StoredIn(file, kGameKey).value()).EndedLevels, 2);
}

TEST(LockedStore, SavesThatMeetTheLockFailWithALogLineAndLoseNothingStored) {
  TempFolder folder;
  const auto file = folder.path() / "progress.db";
  Progress::Game game;
  game.EndedLevels = 9;
  {
    SqliteKeyValueStore seed(file);
    seed.SetString(kGameKey, XML::Serialize(game));
  }
  {
    GameRun run(file);
    EXPECT_EQ(Progress::game().EndedLevels, 9);
    Progress::game().EndedLevels = 10;
    WriteLock lock(file);
    run.engine.SetApplicationPaused(true);  // the store logs the failed save; the game goes on
    EXPECT_EQ(run.log.error_count(), 0u);
    EXPECT_EQ(run.Warnings("Progress cannot be saved"), 1u);
    EXPECT_EQ(run.Warnings("database is locked"), 1u);
    lock.Release();
    run.engine.SetApplicationPaused(false);
    EXPECT_EQ(run.log.lines().size(), 1u);
  }
  EXPECT_EQ(XML::Deserialize<Progress::Game>(StoredIn(file, kGameKey).value()).EndedLevels, 10);
}

}  // namespace
}  // namespace torva
