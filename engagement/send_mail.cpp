// Composing and opening the feedback mail.
#include "engagement/send_mail.h"

#include <string>

#include "engagement/open_address.h"
#include "engine/engine.h"

namespace torva {
namespace {

// Builds a mailto: address and passes it to the system. EmailUs gets the finished text from
// MailAddress, which joins the parts and sends the whole through EscapeUri; StaysInUri decides
// byte by byte what remains as it is.
bool StaysInUri(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  constexpr std::string_view kKept = "-._~:/?#[]@!$&'()*+,;=";
  return kKept.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string SendMail::EscapeUri(std::string_view text) {
  constexpr const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (StaysInUri(c)) {
      out += ch;
    } else {
      // The high half of the byte comes first: a space, 0x20, becomes %20, and the two bytes 0xC3
      // 0xA9 become %C3%A9.
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string SendMail::MailAddress(std::string_view subject, std::string_view body) {
  std::string address = "mailto:";
  address += email;
  address += "?subject=";
  address += subject;
  address += "&body=";
  address += body;
  // Escaping runs over the joined address, which relies on ':', '?', '=' and '&' being kept.
  return EscapeUri(address);
}

void SendMail::EmailUs(std::string_view subject, std::string_view body) {
  OpenAddress(Engine::Current(), MailAddress(subject, body));
}

}  // namespace torva
