// The addresses the game opens: its own store page, the promoted app's page and the feedback
// mail. Settings of the game, kept in this one place.
#pragma once

#include <string_view>

namespace torva {

struct GameLinks {
  static constexpr std::string_view kStorePage = "https://torva.example.org/store";
  static constexpr std::string_view kPromotedAppPage = "https://torva.example.org/more-games";
  static constexpr std::string_view kFeedbackMail = "feedback@torva.example.org";
};

}  // namespace torva
