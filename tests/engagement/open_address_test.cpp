// The game opens web pages and mail addresses only, and says so once for anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/game_links.h"
#include "engagement/open_address.h"
#include "engine/headless/headless_game.h"

namespace torva {
namespace {

TEST(OpenAddress, OnlyWebPagesAndMailReachThePlatform) {
  HeadlessGame game;
  game.SetFailOnErrorLog(false);
  const struct {
    std::string url;
    bool opened;
  } cases[] = {
      {std::string(GameLinks::kStorePage), true},
      {std::string(GameLinks::kPromotedAppPage), true},
      {"mailto:" + std::string(GameLinks::kFeedbackMail) + "?subject=HI", true},
      {"HTTPS://example.org/", true},
      {"MailTo:a@b.c", true},
      {"http://example.org/", false},  // plain text over the network
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"https", false},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    const std::size_t logged = game.log().lines().size();
    EXPECT_EQ(OpenAddress(game.engine(), c.url), c.opened) << c.url;
    EXPECT_EQ(game.log().lines().size(), logged + (c.opened ? 0 : 1)) << c.url;
    if (c.opened) expected.push_back(c.url);
  }
  EXPECT_EQ(game.platform().opened_urls(), expected);
}

// A device that cannot open an address it may: asked, and the answer passed on, with no line of
// its own (the platform gives that).
TEST(OpenAddress, APlatformThatCannotOpenIsReportedAsNotOpened) {
  HeadlessGame game;
  game.platform().SetOpenUrlFails(true);
  EXPECT_FALSE(OpenAddress(game.engine(), GameLinks::kStorePage));
  EXPECT_EQ(game.platform().opened_urls(),
            std::vector<std::string>{std::string(GameLinks::kStorePage)});
  EXPECT_TRUE(game.log().lines().empty());
}

}  // namespace
}  // namespace torva
