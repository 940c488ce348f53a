// The feedback mail: a mailto: address with a subject and a body, handed to the mail program.
#pragma once

#include <string>
#include <string_view>

#include "engagement/game_links.h"

namespace torva {

// Static only. Reaches the running engine (Engine::Current) to open the address.
class SendMail {
 public:
  SendMail() = delete;

  static constexpr std::string_view email = GameLinks::kFeedbackMail;

  // Opens "mailto:" + email + "?subject=" + subject + "&body=" + body, escaped by EscapeUri.
  static void EmailUs(std::string_view subject, std::string_view body);
  // The address EmailUs opens.
  static std::string MailAddress(std::string_view subject, std::string_view body);
  // Keeps the characters that may stand in a URI (letters, digits, - . _ ~ and the syntax
  // characters : / ? # [ ] @ ! $ & ' ( ) * + , ; =); every other byte, each byte of a
  // character outside ASCII included, becomes % and two upper-case hex digits. A '%' becomes
  // "%25", so the text never reads as an escape it did not hold.
  static std::string EscapeUri(std::string_view text);
};

}  // namespace torva
