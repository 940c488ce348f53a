// Opening addresses: which are refused, and that the address reaches the opener verbatim as one
// argument with no shell in between.
#include "platform/desktop/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/headless/memory_log.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Tests the address filter by itself, then the start of a real child process. The fixture writes a
// small shell script into a temporary folder and hands its path over as the opener; the script
// leaves its arguments in a file beside itself, and Received polls for that file. Refusals and
// failed starts show up as a false return and a line in the MemoryLog.
TEST(UrlOpener, OpensOnlyWebAndMailAddresses) {
  const struct {
    // A std::string rather than a C string, so that one case can carry a zero byte: 20 characters
    // of address, the zero and an x make the length of 22 given there.
    std::string url;
    bool allowed;
  } cases[] = {
      {"https://example.org/app?id=1&x=2", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:team@example.org?subject=FEEDBACK%2FSUGGESTION&body=", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"/etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-h", false},
      {"--help https://example.org", false},
      {"https://", false},
      {"http:///", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nrm -rf ~", false},
      {std::string("https://example.org/\0x", 22), false},
      {"https://example.org/\x7F", false},
      {"https://example.org/" + std::string(UrlOpener::kMaxLength, 'a'), false},
  };
  // An empty reason means the address may be opened. The last case is over the limit by the 20
  // characters in front of its kMaxLength letters.
  for (const auto& c : cases)
    EXPECT_EQ(UrlOpener::RefusalReason(c.url).empty(), c.allowed) << c.url;
}

class UrlOpenerSpawn : public ::testing::Test {
 protected:
  void SetUp() override {
    // A stand-in opener that writes how many arguments it got and each one on its own line.
    script = folder.path() / "opener";
    // The output goes to a .tmp file that is renamed to .out when complete, because Received takes
    // the mere existence of .out as the sign that everything is written.
    WriteFile(script,
              "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    ::chmod(script.c_str(), 0755);
  }
  // What the opener wrote, waiting for it to finish.
  std::string Received() {
    const std::filesystem::path out = script.string() + ".out";
    // Gives up after 500 waits of 10 ms, about five seconds; the missing file then reads as an
    // empty string and the caller's comparison fails instead of hanging.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadFile(out);
  }

  TempFolder folder;
  MemoryLog log;
  std::filesystem::path script;
};

TEST_F(UrlOpenerSpawn, PassesTheAddressAsOneArgumentThatNoShellInterprets) {
  // This file appears only if a shell runs one of the touch commands in the address. A shell
  // expands ${IFS} to whitespace, which replaces the space that the filter would refuse.
  const std::filesystem::path marker = folder.path() / "pwned";
  // No spaces: those are refused before anything starts.
  const std::string url = "https://example.org/?q=$(touch${IFS}" + marker.string() +
                          ")&r=`touch${IFS}" + marker.string() + "`;touch%20x|'\"&<>";
  DesktopPlatform platform(log, {.data_folder = folder.path(), .url_opener = script.string()});
  EXPECT_TRUE(platform.OpenUrl(url));
  EXPECT_EQ(Received(), "1\n" + url + "\n");
  // Checked after Received, when the opener has already had its time to run.
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(UrlOpenerSpawn, RefusedAddressesStartNothingAndSayWhy) {
  UrlOpener opener(log, script.string());
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(opener.Open("https://x/\nsecond line"));
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text,
            "OpenUrl: refused (only http, https and mailto addresses are opened): "
            "file:///etc/passwd");
  EXPECT_EQ(log.lines()[1].text.find('\n'), std::string::npos) << "a log line holds no break";
  // A wrongly started opener needs a moment to write its file, so looking at once could miss it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(script.string() + ".out"));
}

TEST_F(UrlOpenerSpawn, AMissingOpenerIsLoggedNotThrown) {
  UrlOpener opener(log, (folder.path() / "no-such-opener").string());
  EXPECT_FALSE(opener.Open("https://example.org"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("could not start"), std::string::npos);

  // The platform tells the game so, as it does for an address it refuses.
  DesktopPlatform platform(log, {.data_folder = folder.path(),
                                 .url_opener = (folder.path() / "no-such-opener").string()});
  EXPECT_FALSE(platform.OpenUrl("https://example.org"));
  EXPECT_FALSE(platform.OpenUrl("file:///etc/passwd"));
  // One line from the direct call above and one from each of the two platform calls.
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace torva
