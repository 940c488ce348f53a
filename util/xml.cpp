// Text forms of the XML field values, and documents in and out.
#include "util/xml.h"

#include <charconv>
#include <cmath>
#include <new>
#include <sstream>

#include "core/float_text.h"
#include "core/text.h"

namespace torva::xml_detail {
namespace {

[[noreturn]] void Bad(std::string_view text, std::string_view type, std::string_view where) {
  // Stored records come from outside: a long or binary value must not become a long log line.
  throw XmlValueError("XML value '" + Excerpt(text) + "' of " + std::string(where) + " is not " +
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
  const std::optional<T> v = torva::ParseFloat<T>(digits);
  if (!v) Bad(text, "a number", where);
  out = *v;
}

template <class T>
std::string FloatText(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  return FormatFloat(v);  // shortest that reads back
}

bool IsBlank(std::string_view text) {
  return Trim(text).empty();
}

// The length of the well-formed UTF-8 sequence at the start of s that encodes a character XML
// allows (no C0 control but tab and line breaks, no surrogate, nothing above U+10FFFF), or 0.
std::size_t XmlCharacterLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
  std::size_t length = 0;
  char32_t c = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    c = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    c = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return 0;  // a continuation byte, an overlong lead, or past U+10FFFF
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3f);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < smallest[length] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff) || c == 0xfffe ||
      c == 0xffff)
    return 0;
  return length;
}

// pugixml reads any bytes as text; a record must be UTF-8 of characters XML allows.
void RequireXmlCharacters(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = XmlCharacterLength(text.substr(at));
    if (length == 0)
      throw XmlError(
          "XML text is not well-formed: a byte that is not a UTF-8 character XML "
          "allows at offset " +
          std::to_string(at) + " ('" + Excerpt(text.substr(at, 8)) + "')");
    at += length;
  }
}

bool IsText(pugi::xml_node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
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

void RequireFinite(double value, std::string_view where) {
  if (!std::isfinite(value)) Bad(FloatText(value), "a finite number", where);
}

void RequireElementsOnly(pugi::xml_node node) {
  for (pugi::xml_node child : node.children())
    if (IsText(child) && !IsBlank(child.value()))
      throw XmlError("XML element '" + std::string(node.name()) + "' holds stray text '" +
                     Excerpt(child.value()) + "' among its elements");
}

std::string ValueText(pugi::xml_node node, std::string_view where) {
  std::string text;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element)
      throw XmlValueError("XML value of " + std::string(where) + " holds the element '" +
                          child.name() + "'");
    if (IsText(child)) text += child.value();
  }
  return text;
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
  RequireXmlCharacters(text);
  const pugi::xml_parse_result result = doc.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
  // Memory running out is no fault of the text.
  if (result.status == pugi::status_out_of_memory) throw std::bad_alloc();
  if (!result)
    throw XmlError(std::string("XML text is not well-formed: ") + result.description() +
                   " at offset " + std::to_string(result.offset));
  // Read as a fragment, so that text beside the root is kept to be refused here; pugixml would
  // otherwise drop it, and it takes any number of root elements either way.
  int elements = 0;
  for (pugi::xml_node child : doc.children()) {
    if (child.type() == pugi::node_element) ++elements;
    if (IsText(child) && !IsBlank(child.value()))
      throw XmlError("XML text is not well-formed: text '" + Excerpt(child.value()) +
                     "' outside the root element");
  }
  if (elements != 1)
    throw XmlError("XML text is not well-formed: " + std::to_string(elements) + " root elements");
  pugi::xml_node node = doc.document_element();
  if (std::string_view(node.name()) != root)
    throw XmlError("XML root element is '" + std::string(node.name()) + "', expected '" + root +
                   "'");
  return node;
}

}  // namespace torva::xml_detail
