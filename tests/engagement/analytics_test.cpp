// Analytics events: the debug line, what reaches the service, and the desktop's event file.
#include "engagement/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/headless/headless_game.h"
#include "platform/desktop/desktop_platform.h"

namespace torva {
namespace {

using Event = RecordingPlatform::AnalyticsEvent;

TEST(Analytics, CollectionStartsWhenTheComponentIsEnabledAndItSurvivesSceneLoads) {
  HeadlessGame game;
  // This scene creates nothing, so an Analytics object found after the load can only be the one
  // from Startup.
  game.RegisterScene("Menu", [](Engine&) {});
  game.RegisterScene("Startup",
                     [](Engine& e) { e.CreateObject("Analytics").AddComponent<Analytics>(); });
  // Registering a scene does not run its function; the component is created only by Boot.
  EXPECT_FALSE(game.platform().analytics_enabled());
  game.Boot("Startup");
  EXPECT_TRUE(game.platform().analytics_enabled());
  game.engine().scenes().LoadScene("Menu");
  game.RunUntilSceneLoaded("Menu");
  EXPECT_NE(game.engine().Find("Analytics"), nullptr) << "kept across the load";
}

// No scene is booted and no component exists here: the static calls reach the current game's
// services, and the recording platform keeps events even while collection is off.
TEST(Analytics, EventsGoToTheLogAndTheService) {
  HeadlessGame game;
  Analytics::LogEvent("Level_Completed_EASY", "5");
  Analytics::LogEvent("Promo", "Click", "1");
  Analytics::LogEvent(Analytics::kHintUsedEvent, "Click", "1");
  Analytics::StartSession();
  EXPECT_EQ(game.log().texts(),
            (std::vector<std::string>{
                "[Analytics Log] -> [name=Level_Completed_EASY] [parameterName=5]",
                "[Analytics Log] -> [name=Promo] [parameterName=Click] [parameterValue=1]",
                "[Analytics Log] -> [name=Hint_Used] [parameterName=Click] [parameterValue=1]"}));
  // Without a value of its own an event is sent with the integer 1, which its log line leaves out.
  // A value that was passed in stays a string, so "1" and 1 are different here.
  EXPECT_EQ(game.platform().analytics_events(),
            (std::vector<Event>{{"Level_Completed_EASY", "5", std::int64_t{1}},
                                {"Promo", "Click", std::string("1")},
                                {"Hint_Used", "Click", std::string("1")}}));
  EXPECT_EQ(game.platform().login_events(), 1);
}

// In the log each line break character becomes one space, so "a\nb" reads "a b" and an event
// cannot spread over several lines.
TEST(Analytics, AHostileNameStaysOnOneLogLine) {
  HeadlessGame game;
  Analytics::LogEvent("a\nb", "c\rd", "e\nf");
  EXPECT_EQ(game.log().texts(),
            std::vector<std::string>{
                "[Analytics Log] -> [name=a b] [parameterName=c d] [parameterValue=e f]"});
  EXPECT_EQ(game.platform().analytics_events().at(0).name, "a\nb") << "the service gets it as is";
}

TEST(Analytics, OnTheDesktopEventsAreAppendedToTheDataFolder) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("torva-events-" + std::to_string(getpid()));
  // Events are appended, so a file left by an earlier run with the same process id would upset the
  // line count.
  std::filesystem::remove_all(folder);
  // The services are declared before the engine and therefore destroyed after it.
  MemoryKeyValueStore store;
  FolderResources resources{std::filesystem::path()};
  RecordingAudioDevice audio;
  MemoryLog log;
  DesktopPlatform platform(log, {.data_folder = folder});
  Engine engine(Services{store, resources, audio, log, platform});
  Analytics::LogEvent("Promo", "Click", "1");  // before collection is on: not kept
  // Enabling the component turns collection on; from here on the platform writes events to the
  // file.
  engine.CreateObject("Analytics").AddComponent<Analytics>();
  Analytics::LogEvent("Level_Completed_DAILY", "3");
  Analytics::LogEvent("Promo", "Click", "1");

  // The platform is still alive at this point, so each event must have reached the file as it was
  // logged, not at shutdown.
  std::ifstream in(folder / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Two lines for three calls: the event logged before collection began is missing. The check is
  // fatal because both lines are indexed below.
  ASSERT_EQ(lines.size(), 2u);
  // Only the end of the line is matched, up to the closing brace. The default value is written as
  // a bare number, the given one below in quotes.
  EXPECT_NE(lines[0].find(R"("event":"Level_Completed_DAILY","parameter":"3","value":1})"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(R"("event":"Promo","parameter":"Click","value":"1"})"), std::string::npos)
      << lines[1];
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torva
