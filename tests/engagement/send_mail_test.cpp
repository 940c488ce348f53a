// The feedback mail's address: what is escaped and what stays, and what reaches the platform.
#include "engagement/send_mail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/game_links.h"
#include "engine/headless/headless_game.h"

namespace torva {
namespace {

struct Escape {
  std::string text;
  std::string escaped;
};

TEST(SendMailTest, EscapesWhatMayNotStandInAnAddressAndKeepsItsSyntax) {
  const std::vector<Escape> cases = {
      {"FEEDBACK/SUGGESTION", "FEEDBACK/SUGGESTION"},
      {"two words", "two%20words"},
      {" lead and trail ", "%20lead%20and%20trail%20"},
      // Two bytes each in UTF-8, each byte escaped.
      {"Відгук", "%D0%92%D1%96%D0%B4%D0%B3%D1%83%D0%BA"},
      {"ё", "%D1%91"},
      {"€", "%E2%82%AC"},                            // three bytes
      {"\xF0\x9F\x99\x82", "%F0%9F%99%82"},          // four bytes
      {":/?#[]@!$&'()*+,;=", ":/?#[]@!$&'()*+,;="},  // the syntax characters
      {"AZaz09-._~", "AZaz09-._~"},                  // the unreserved ones
      // A percent sign is text, not the start of an escape.
      {"100%", "100%25"},
      {"%20", "%2520"},
      {"line\nbreak\ttab", "line%0Abreak%09tab"},
      {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {std::string("nul\0byte", 8), "nul%00byte"},
      {"\x7F", "%7F"},
      {"", ""},
  };
  for (const Escape& c : cases) EXPECT_EQ(SendMail::EscapeUri(c.text), c.escaped) << c.text;
}

TEST(SendMailTest, TheAddressHoldsTheFeedbackMailSubjectAndBody) {
  const std::string to = std::string(GameLinks::kFeedbackMail);
  EXPECT_EQ(SendMail::MailAddress("FEEDBACK/SUGGESTION", ""),
            "mailto:" + to + "?subject=FEEDBACK/SUGGESTION&body=");
  EXPECT_EQ(
      SendMail::MailAddress("Відгук гравця", "Model: X\nOS: Y"),
      "mailto:" + to +
          "?subject=%D0%92%D1%96%D0%B4%D0%B3%D1%83%D0%BA%20%D0%B3%D1%80%D0%B0%D0%B2%D1%86%D1%8F"
          "&body=Model:%20X%0AOS:%20Y");
}

TEST(SendMailTest, EmailUsOpensTheAddressThroughThePlatformOnce) {
  HeadlessGame game;
  SendMail::EmailUs("FEEDBACK/SUGGESTION", "");
  EXPECT_EQ(game.platform().opened_urls(),
            std::vector<std::string>{"mailto:" + std::string(GameLinks::kFeedbackMail) +
                                     "?subject=FEEDBACK/SUGGESTION&body="});
}

}  // namespace
}  // namespace torva
