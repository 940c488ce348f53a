// Text forms of the XML field values, and documents in and out.
#include "util/xml.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "core/text.h"

namespace torva::xml_detail {
namespace {

[[noreturn]] void Bad(std::string_view text, std::string_view type, std::string_view where) {
  // Stored records come from outside: a long or binary value must not become a long log line.
  throw XmlError("XML value '" + Excerpt(text) + "' of " + std::string(where) + " is not " +
                 std::string(type));
}

template <class T>
void ParseInteger(std::string_view text, T& out, std::string_view where) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  T v{};
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc{} || end != t.data() + t.size())
    Bad(text, "an integer in range", where);
  out = v;
}

template <class T>
void ParseFloat(std::string_view text, T& out, std::string_view where) {
  const std::string_view t = Trim(text);
  if (t == "INF") {
    out = INFINITY;
    return;
  }
  if (t == "-INF") {
    out = -INFINITY;
    return;
  }
  if (t == "NaN") {
    out = NAN;
    return;
  }
  std::string_view digits = t;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  T v{};
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size())
    Bad(text, "a number", where);
  out = v;
}

template <class T>
std::string FloatText(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest that reads back
  return std::string(buf, end);
}

}  // namespace

std::string ToText(bool v) {
  return v ? "true" : "false";
}
std::string ToText(int v) {
  return std::to_string(v);
}
std::string ToText(long long v) {
  return std::to_string(v);
}
std::string ToText(float v) {
  return FloatText(v);
}
std::string ToText(double v) {
  return FloatText(v);
}

void Parse(std::string_view text, bool& out, std::string_view where) {
  const std::string_view t = Trim(text);
  if (t == "true" || t == "1")
    out = true;
  else if (t == "false" || t == "0")
    out = false;
  else
    Bad(text, "a boolean", where);
}

void Parse(std::string_view text, int& out, std::string_view where) {
  ParseInteger(text, out, where);
}
void Parse(std::string_view text, long long& out, std::string_view where) {
  ParseInteger(text, out, where);
}
void Parse(std::string_view text, float& out, std::string_view where) {
  ParseFloat(text, out, where);
}
void Parse(std::string_view text, double& out, std::string_view where) {
  ParseFloat(text, out, where);
}

pugi::xml_node NewDocument(pugi::xml_document& doc, const char* root) {
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node node = doc.append_child(root);
  node.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  node.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  return node;
}

std::string SaveDocument(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  std::string body = out.str();
  // pugixml writes the declaration node itself (format_no_declaration only stops it adding
  // a second one); strip a trailing line break so the text ends at the root's closing tag.
  while (!body.empty() && body.back() == '\n') body.pop_back();
  return body;
}

pugi::xml_node LoadDocument(pugi::xml_document& doc, std::string_view text, const char* root) {
  const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (!result)
    throw XmlError(std::string("XML text is not well-formed: ") + result.description() +
                   " at offset " + std::to_string(result.offset));
  pugi::xml_node node = doc.document_element();
  if (std::string_view(node.name()) != root)
    throw XmlError("XML root element is '" + std::string(node.name()) + "', expected '" + root +
                   "'");
  return node;
}

}  // namespace torva::xml_detail
