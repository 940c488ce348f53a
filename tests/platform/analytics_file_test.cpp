// Analytics events as JSON lines in the data folder.
#include "platform/desktop/analytics_file.h"

#include <gtest/gtest.h>

#include "engine/headless/memory_log.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/platform/fifo_in_place.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

using testing::ExpectNoWaitOn;
using testing::MakeFifo;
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

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenLosesTheEventsWithOneLogLineUntilItCanAgain) {
  const std::filesystem::path blocker = folder.path() / "torva";
  WriteFile(blocker, "a file where the folder should be");
  AnalyticsFile analytics(log, File());
  analytics.Enable();
  EXPECT_NO_THROW(analytics.Event(kTime, "Promo", "Click", std::string("1")));
  EXPECT_NO_THROW(analytics.Login(kTime));
  EXPECT_NO_THROW(analytics.Event(kTime, "Level_Completed_EASY", "5", std::int64_t{1}));
  ASSERT_EQ(log.lines().size(), 1u) << "one line for the run of failures, not one per event";
  EXPECT_NE(log.lines()[0].text.find("Analytics: event not recorded"), std::string::npos);

  // Once the file can be written, events are kept again, and a new failure is said again.
  std::filesystem::remove(blocker);
  analytics.Login(kTime);
  EXPECT_NE(ReadFile(File()).find("\"event\":\"login\""), std::string::npos);
  std::filesystem::remove(File());
  std::filesystem::create_directory(File());  // a folder where the file should be
  analytics.Login(kTime);
  EXPECT_EQ(log.lines().size(), 2u);
}

// A FIFO in place of the log would hold the game until someone read it; with a reader it
// would take the events. Either way it is refused at once and nothing goes into it.
TEST_F(AnalyticsFileTest, AFifoInPlaceOfTheFileIsNeverWaitedOnNorWrittenTo) {
  for (const bool read : {false, true}) {
    SCOPED_TRACE(read ? "a FIFO someone reads" : "a FIFO nobody reads");
    log.Clear();
    std::filesystem::remove_all(File().parent_path());
    MakeFifo(File());
    const int reader = read ? ::open(File().c_str(), O_RDONLY | O_NONBLOCK) : -1;
    AnalyticsFile analytics(log, File());
    analytics.Enable();
    ExpectNoWaitOn(File(), [&] {
      analytics.Event(kTime, "Promo", "Click", std::string("1"));
      analytics.Login(kTime);
    });
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Analytics: event not recorded: Not a regular file (a "
                                       "FIFO): " +
                                       File().string()),
              std::string::npos)
        << log.lines()[0].text;
    EXPECT_EQ(std::filesystem::symlink_status(File()).type(), std::filesystem::file_type::fifo);
    if (reader >= 0) {
      char byte = 0;
      EXPECT_LE(::read(reader, &byte, 1), 0) << "an event went into the FIFO";
      ::close(reader);
    }
  }
}

}  // namespace
}  // namespace torva
