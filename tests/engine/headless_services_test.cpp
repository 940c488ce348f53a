// The headless services: resources from a folder, recording audio and platform, the store,
// and calendar arithmetic.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/audio_source.h"
#include "engine/headless/headless_game.h"
#include "tests/support/png_file.h"

namespace torva {
namespace {

namespace fs = std::filesystem;

// Each test works on its own folder tree of small files, built in SetUp and removed in TearDown,
// so a test may add files without another seeing them.
class Folder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps tests apart. Unless the tests are shuffled the seed is 0, so a later
    // run gets the same path, and whatever a broken-off run left there has to be cleared first.
    root = fs::temp_directory_path() /
           ("torva_resources_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    Write("LevelsQOR_Sorted/57.xml", "\xEF\xBB\xBF<LevelData/>");
    // Written out of name order, so a sorted listing can't come from the order of creation.
    Write("Daily Levels/b.xml", "B");
    Write("Daily Levels/a.xml", "A");
    Write("Daily Levels/10.xml", "10");
    Write("Daily Levels/notes.md", "not a text resource");
    // This lies beside "Daily Levels", within reach of a path that climbs out when a test takes
    // that folder as its root.
    Write("secret.xml", "outside");
    // A 300 x 120 PNG header is all the sprite loader reads.
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\x2C\0\0\0\x78", 24);
    // The explicit 24 keeps the zero bytes, which would otherwise end the string: 8 of signature,
    // 4 of chunk length, 4 of chunk type, then width and height, high byte first (0x012C = 300,
    // 0x78 = 120).
    Write("Sprites/Bus.png", png);
    // Half a second of 8 kHz mono 8-bit PCM.
    std::string wav("RIFF\0\0\0\0WAVEfmt ", 16);
    // Low byte first: a chunk of 16 bytes, format 1, one channel, 0x1F40 = 8000 samples and as
    // many bytes a second, 1 byte a frame, 8 bits a sample.
    wav += std::string("\x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\x40\x1F\0\0\x01\0\x08\0", 20);
    // The data size 0x0FA0 is 4000, which matches the bytes appended; 4000 / 8000 gives the half
    // second. 0x80 is the midpoint of unsigned 8-bit sound, so the clip is silent.
    wav += std::string("data\xA0\x0F\0\0", 8) + std::string(4000, '\x80');
    Write("Sounds/Car_Click.wav", wav);
  }
  void TearDown() override { fs::remove_all(root); }
  // An ofstream makes no folders, so the parents come first. The stream is a temporary and closes
  // at the end of its statement, so the bytes are on file before a loader looks.
  void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << bytes;
  }
  fs::path root;
};

TEST_F(Folder, TextsByPathWithoutExtensionAndFoldersInNameOrder) {
  // Joining an empty name adds a trailing separator; other tests pass the root without one, and
  // both forms must work.
  FolderResources res(root / "");
  EXPECT_EQ(res.LoadText("LevelsQOR_Sorted/57"), "<LevelData/>");  // byte-order mark dropped
  EXPECT_EQ(res.LoadText("LevelsQOR_Sorted/58"), std::nullopt);
  const auto daily = res.LoadTexts("Daily Levels/");
  // The .md file is left out. The count is asserted because the lines below index into the result.
  ASSERT_EQ(daily.size(), 3u);
  EXPECT_EQ(daily[0], (TextAsset{"10", "10"}));
  EXPECT_EQ(daily[1].name, "a");
  EXPECT_EQ(daily[2].name, "b");
  EXPECT_TRUE(res.LoadTexts("Nothing/").empty());
}

// A broken folder entry is not a level: the others are still listed, and nothing hangs on a FIFO.
TEST_F(Folder, ALinkLoopOrAFifoInAFolderIsLeftOutOfItsListing) {
  // A relative link target is resolved from the link's own folder, so this link points at itself,
  // while c.xml reaches a.xml and is listed under its own name.
  fs::create_symlink("loop.xml", root / "Daily Levels/loop.xml");
  fs::create_symlink("a.xml", root / "Daily Levels/c.xml");
  // Opening a FIFO to read waits for a writer, and none comes here, so the loader has to tell the
  // file's kind before it opens it.
  ASSERT_EQ(mkfifo((root / "Daily Levels/fifo.xml").c_str(), 0600), 0);
  FolderResources res(root);
  std::vector<std::string> names;
  for (const TextAsset& t : res.LoadTexts("Daily Levels/")) names.push_back(t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"10", "a", "b", "c"}));
  EXPECT_EQ(res.LoadText("Daily Levels/loop"), std::nullopt);
  EXPECT_EQ(res.LoadText("Daily Levels/fifo"), std::nullopt);
}

TEST_F(Folder, PathsThatLeaveTheResourceFolderAreRefused) {
  FolderResources res(root / "Daily Levels");
  EXPECT_EQ(res.LoadText("a"), "A");
  // "../secret" names a file that exists, so only a refusal gives nullopt. In "a/../../secret" the
  // first ".." undoes "a" and the second leaves the root.
  for (const char* bad : {"../secret", "/etc/passwd", "a/../../secret", "", "C:/x"})
    EXPECT_EQ(res.LoadText(bad), std::nullopt) << bad;
  // The parent folder does hold an .xml file, so an unchecked listing would not be empty.
  EXPECT_TRUE(res.LoadTexts("../").empty());
}

TEST_F(Folder, SpritesAndClipsCarryTheirSizes) {
  FolderResources res(root);
  // A sprite is named by the last part of its path, whereas a clip keeps the whole path.
  EXPECT_EQ(res.LoadSprite("Sprites/Bus"), (Sprite{"Bus", 300, 120}));
  EXPECT_EQ(res.LoadSprite("Daily Levels/a"), std::nullopt);  // not an image
  const auto clip = res.LoadAudioClip("Sounds/Car_Click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Sounds/Car_Click");
  EXPECT_FLOAT_EQ(clip->length_seconds, 0.5f);
}

// A sprite larger than the desktop game decodes is left to a plain rectangle here too, so both
// backends build the same scene.
TEST_F(Folder, ASpriteDeclaredLargerThan4096ASideIsNoSprite) {
  // The limit holds for each side and includes 4096: 4097 x 1 is refused though it has few pixels.
  // A zero side is no sprite either.
  const struct {
    const char* name;
    std::uint32_t width, height;
    bool sprite;
  } cases[] = {
      {"Largest", 4096, 4096, true}, {"Wide", 4097, 1, false}, {"Tall", 1, 4097, false},
      {"Huge", 30000, 30000, false}, {"Empty", 0, 120, false},
  };
  // Made before the loop writes its files, so sprites must be looked up when asked for, not listed
  // at construction.
  FolderResources res(root);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(std::string("Sprites/") + c.name + ".png", testing::PngHeaderOnly(c.width, c.height));
    const auto sprite = res.LoadSprite(std::string("Sprites/") + c.name);
    if (c.sprite)
      EXPECT_EQ(sprite, (Sprite{c.name, static_cast<int>(c.width), static_cast<int>(c.height)}));
    else
      EXPECT_EQ(sprite, std::nullopt);
  }
}

TEST(RecordingAudio, SourcesPlayStopAndFinishTheirClips) {
  HeadlessGame game;
  auto& music = game.engine().CreateObject("music").AddComponent<AudioSource>();
  music.SetClip(AudioClip{"Sounds/Theme", "", 0});
  music.SetLoop(true);
  music.SetVolume(0.65f);
  music.Play();
  auto& fx = game.engine().CreateObject("fx").AddComponent<AudioSource>();
  fx.SetClip(AudioClip{"Sounds/Car_Click", "", 0.25f});
  fx.Play();
  fx.PlayOneShot(AudioClip{"Sounds/Win", "", 1}, 0.45f);
  // The one-shot is not listed: only the clips set on the two sources are.
  EXPECT_EQ(game.audio().AudibleClips(),
            (std::vector<std::string>{"Sounds/Theme", "Sounds/Car_Click"}));
  // 0.3 s outlasts the 0.25 s clip.
  game.RunSeconds(0.3f);
  EXPECT_FALSE(fx.is_playing());  // its clip ended
  music.SetMute(true);
  EXPECT_TRUE(game.audio().AudibleClips().empty());
  music.game_object().SetActive(false);  // a hidden source falls silent
  EXPECT_FALSE(music.is_playing());
  using K = RecordingAudioDevice::Event::Kind;
  ASSERT_EQ(game.audio().events().size(), 4u);
  EXPECT_EQ(game.audio().events()[0],
            (RecordingAudioDevice::Event{K::Play, 1, "Sounds/Theme", 0.65f, false, true}));
  EXPECT_EQ(game.audio().events()[2].kind, K::PlayOneShot);
  // A one-shot is recorded with the volume given in its own call.
  EXPECT_EQ(game.audio().events()[2].volume, 0.45f);
  EXPECT_EQ(game.audio().events()[3].kind, K::Stop);
}

TEST(RecordingPlatform, RecordsAddressesNotificationsAndAnalytics) {
  RecordingPlatform p;
  EXPECT_TRUE(p.OpenUrl("mailto:a@b.c?subject=FEEDBACK/SUGGESTION&body="));
  p.RegisterNotificationChannel({"default_channel", "Default Channel", "Generic notifications"});
  const int first = p.ScheduleNotification({"TORVA", "one", "", "icon_0", {}, "default_channel"});
  const int second = p.ScheduleNotification({"TORVA", "two", "", "icon_0", {}, "default_channel"});
  EXPECT_NE(first, second);
  p.CancelNotification(first);
  ASSERT_EQ(p.pending_notifications().size(), 1u);
  EXPECT_EQ(p.pending_notifications()[0].id, second);
  p.CancelAllNotifications();
  EXPECT_TRUE(p.pending_notifications().empty());
  p.LogAnalyticsEvent("Level_Completed_EASY", "5", std::int64_t{1});
  EXPECT_EQ(p.analytics_events()[0].value, AnalyticsValue(std::int64_t{1}));
  EXPECT_EQ(p.opened_urls().size(), 1u);
  // The channel was registered without an importance, so 4 is the default.
  EXPECT_EQ(p.channels().at("default_channel").importance, 4);
  // 2023 has no 29 February; an impossible date throws and does not roll over to 1 March.
  EXPECT_THROW(p.SetNow({2023, 2, 29, 12, 0, 0}), std::invalid_argument);
}

TEST(MemoryStore, KeepsStringsUntilDeleted) {
  MemoryKeyValueStore s;
  EXPECT_FALSE(s.HasKey("Progress+Game+_game"));
  s.SetString("Progress+Game+_game", "<Game />");
  s.SetString("k", "1");
  s.SetString("k", "2");
  EXPECT_EQ(s.GetString("k"), "2");
  s.DeleteKey("k");
  EXPECT_EQ(s.GetString("k"), std::nullopt);
  s.DeleteAll();
  s.Flush();
  // "k" was already deleted by name, so this key shows that DeleteAll clears the rest.
  EXPECT_FALSE(s.HasKey("Progress+Game+_game"));
  // Only the explicit Flush counts; the sets and deletes before it add nothing.
  EXPECT_EQ(s.flush_count(), 1);
}

TEST(LocalDateTime, CalendarDaysCrossMonthsYearsAndLeapDays) {
  struct Case {
    LocalDateTime from;
    int days;
    LocalDateTime to;
  };
  // The time of day is carried over unchanged. In the last case, 21 days reach 31 January, 29 more
  // the end of a leap February, 31 more the end of March, and the remaining 9 give 9 April.
  for (const Case& c : {Case{{2023, 12, 31, 23, 0, 0}, 1, {2024, 1, 1, 23, 0, 0}},
                        Case{{2024, 2, 28, 6, 59, 0}, 1, {2024, 2, 29, 6, 59, 0}},
                        Case{{2023, 2, 28, 0, 0, 0}, 1, {2023, 3, 1, 0, 0, 0}},
                        Case{{2024, 1, 10, 0, 0, 0}, 90, {2024, 4, 9, 0, 0, 0}}})
    EXPECT_EQ(c.from.AddDays(c.days), c.to);
  EXPECT_EQ((LocalDateTime{2024, 12, 31}).DayOfYear(), 366);
  // 31 + 28 + 1 = 60.
  EXPECT_EQ((LocalDateTime{2023, 3, 1}).DayOfYear(), 60);
  // Date() drops the 23:00, so 44 hours count from midnight and end on 1 January at 20:00. Without
  // it they would end on 2 January at 19:00.
  EXPECT_EQ((LocalDateTime{2023, 12, 31, 23, 0, 0}).Date().AddSeconds(20 * 3600 + 86400),
            (LocalDateTime{2024, 1, 1, 20, 0, 0}));
  EXPECT_THROW((LocalDateTime{2023, 13, 1}).DayOfYear(), std::invalid_argument);
}

TEST(HeadlessGame, TheOptionsReachTheEngine) {
  EXPECT_FALSE(HeadlessGame().engine().developer_mode());
  for (const bool developer : {false, true}) {
    HeadlessGame::Options options;
    options.developer_mode = developer;
    options.random_seed = 7;
    HeadlessGame game(options);
    EXPECT_EQ(game.engine().developer_mode(), developer);
    // The seed reaches the engine's generator.
    Random seven(7), one(1);
    std::vector<int> drawn, seven_drawn, one_drawn;
    // The second generator, seeded with 1, shows that the seed changes the numbers. The match with
    // seed 7 also needs the engine to have drawn nothing from its generator before this point.
    for (int i = 0; i < 8; ++i) {
      drawn.push_back(game.engine().random().Range(0, 1000000));
      seven_drawn.push_back(seven.Range(0, 1000000));
      one_drawn.push_back(one.Range(0, 1000000));
    }
    EXPECT_EQ(drawn, seven_drawn);
    EXPECT_NE(drawn, one_drawn);
  }
}

}  // namespace
}  // namespace torva
