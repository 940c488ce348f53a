// Analytics events as JSON lines in the data folder.
#include "platform/desktop/analytics_file.h"

#include <gtest/gtest.h>

#include "engine/headless/memory_log.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

const LocalDateTime kTime{2024, 3, 9, 7, 5, 0};

class AnalyticsFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder.path() / "torva" / "analytics.jsonl"; }

  TempFolder folder;
  MemoryLog log;
};

TEST_F(AnalyticsFileTest, WritesNothingUntilCollectionIsSwitchedOn) {
  AnalyticsFile analytics(log, File());
  analytics.Event(kTime, "Promo", "Click", std::string("1"));
  analytics.Login(kTime);
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnalyticsFileTest, AppendsOneEscapedLinePerEvent) {
  AnalyticsFile analytics(log, File());
  analytics.Enable();
  analytics.Event(kTime, "Level_Completed_EASY", "5", std::int64_t{1});
  analytics.Event(kTime, "Promo", "Click", std::string("1"));
  analytics.Login(kTime);
  // Hostile names: quotes, a line break and bytes that are not UTF-8 stay inside one line.
  analytics.Event(kTime, "a\"b\nc", "\\", std::string("\xFF}"));
  EXPECT_EQ(
      ReadFile(File()),
      R"({"time":"2024-03-09T07:05:00","event":"Level_Completed_EASY","parameter":"5","value":1})"
      "\n"
      R"({"time":"2024-03-09T07:05:00","event":"Promo","parameter":"Click","value":"1"})"
      "\n"
      R"({"time":"2024-03-09T07:05:00","event":"login"})"
      "\n"
      R"({"time":"2024-03-09T07:05:00","event":"a\"b\nc","parameter":"\\","value":")"
      "\xEF\xBF\xBD}\"}\n");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnalyticsFileTest, EarlierRunsAreKept) {
  for (int run = 0; run < 2; ++run) {
    DesktopPlatform platform(log, {.data_folder = folder.path() / "torva"});
    platform.EnableAnalytics();
    platform.LogAnalyticsEvent("Hint", "Click", std::string("1"));
  }
  const std::string text = ReadFile(File());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_NE(text.find(R"("event":"Hint","parameter":"Click","value":"1"})"), std::string::npos);
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenLosesTheEventWithALogLineOnly) {
  WriteFile(folder.path() / "torva", "a file where the folder should be");
  AnalyticsFile analytics(log, File());
  analytics.Enable();
  EXPECT_NO_THROW(analytics.Event(kTime, "Promo", "Click", std::string("1")));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("Analytics: event not recorded"), std::string::npos);
}

}  // namespace
}  // namespace torva
