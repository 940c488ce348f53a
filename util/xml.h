// Records to XML text and back, through a field table each record declares.
//
// A record type T names its root element and lists its public fields in order:
//
//   struct Car {
//     bool Flipped = false;
//     int Length = 0;
//     static constexpr const char* kXmlName = "Car";
//     template <class V, class Self>
//     static void Fields(V& v, Self& self) {
//       v.Attribute("Flipped", self.Flipped);
//       v.Attribute("Length", self.Length);
//     }
//   };
//
// The visitor offers Attribute(name, field), Element(name, field) (a child element; a record
// field becomes a nested element), FiniteElement(name, field) (a float or double element that
// must read as a finite number), Repeated(name, vector) (one element per entry directly under
// the parent) and List(name, item, vector) (an element holding one item element per entry).
// Field types: bool, int, long long, float, double, std::string, std::optional<std::string>
// (no element or attribute when absent), and records.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

namespace torva {

// Text that is not well-formed (bytes that are not UTF-8, two root elements, stray text where
// the record has only elements), a root element of another record, or a value that does not
// read as its type.
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A well-formed record one of whose values does not read as its type (or holds an element):
// the damage is that value's alone.
class XmlValueError : public XmlError {
 public:
  using XmlError::XmlError;
};

// A value that did not read while a record was read value by value: where it is
// ("EndedLevels", "Levels_Difficulty_2/boolean") and why.
struct XmlFieldFault {
  std::string field;
  std::string reason;
};

namespace xml_detail {

template <class T>
concept Record = requires {
  T::kXmlName;
};

template <class T>
inline constexpr bool kIsOptionalString = std::is_same_v<T, std::optional<std::string>>;

std::string ToText(bool v);
std::string ToText(int v);
std::string ToText(long long v);
std::string ToText(float v);
std::string ToText(double v);
inline std::string ToText(const std::string& v) {
  return v;
}

void Parse(std::string_view text, bool& out, std::string_view where);
void Parse(std::string_view text, int& out, std::string_view where);
void Parse(std::string_view text, long long& out, std::string_view where);
void Parse(std::string_view text, float& out, std::string_view where);
void Parse(std::string_view text, double& out, std::string_view where);
inline void Parse(std::string_view text, std::string& out, std::string_view) {
  out = text;
}
void RequireFinite(double value, std::string_view where);

// XmlError when a record or list element holds text of its own besides its child elements.
void RequireElementsOnly(pugi::xml_node node);
// The text of a value element; XmlError when it holds elements.
std::string ValueText(pugi::xml_node node, std::string_view where);

class Writer {
 public:
  explicit Writer(pugi::xml_node node) : node_(node) {}

  template <class T>
  void Attribute(const char* name, const T& value) {
    if constexpr (kIsOptionalString<T>) {
      if (value) node_.append_attribute(name).set_value(value->c_str());
    } else {
      node_.append_attribute(name).set_value(ToText(value).c_str());
    }
  }
  template <class T>
  void Element(const char* name, const T& value) {
    if constexpr (kIsOptionalString<T>) {
      if (value) Write(node_.append_child(name), *value);
    } else {
      Write(node_.append_child(name), value);
    }
  }
  template <class T>
  void FiniteElement(const char* name, const T& value) {
    Element(name, value);
  }
  template <class T>
  void Repeated(const char* name, const std::vector<T>& values) {
    for (const auto& v : values) Write(node_.append_child(name), v);
  }
  template <class T>
  void List(const char* name, const char* item, const std::vector<T>& values) {
    pugi::xml_node list = node_.append_child(name);
    for (const auto& v : values) Write(list.append_child(item), v);
  }

  template <class T>
  static void Write(pugi::xml_node node, const T& value) {
    if constexpr (Record<T>) {
      Writer w(node);
      T::Fields(w, value);
    } else {
      const std::string text = ToText(value);
      // An empty string is an empty element.
      if (!text.empty()) node.text().set(text.c_str());
    }
  }

 private:
  pugi::xml_node node_;
};

class Reader {
 public:
  // With faults, a value that does not read keeps the value the record was built with and is
  // noted there (a list entry takes its type's default, so later entries keep their places);
  // without, it throws XmlValueError. Damage to the record's shape throws XmlError either way.
  explicit Reader(pugi::xml_node node, std::vector<XmlFieldFault>* faults = nullptr,
                  std::string path = {})
      : node_(node), faults_(faults), path_(std::move(path)) {}

  // A field without its attribute or element keeps the value the record was built with.
  template <class T>
  void Attribute(const char* name, T& value) {
    pugi::xml_attribute a = node_.attribute(name);
    if (!a) return;
    if constexpr (kIsOptionalString<T>)
      value = std::string(a.value());
    else
      Guard(Path("@" + std::string(name)), [&] { Parse(a.value(), value, Where(name)); });
  }
  template <class T>
  void Element(const char* name, T& value) {
    pugi::xml_node child = node_.child(name);
    if (!child) return;
    if constexpr (kIsOptionalString<T>) {
      Guard(Path(name), [&] {
        std::string text;
        Read(child, text, name);
        value = std::move(text);
      });
    } else if constexpr (Record<T>) {
      Read(child, value, name, faults_, Path(name));
    } else {
      Guard(Path(name), [&] {
        T read = value;
        Read(child, read, name);
        value = std::move(read);
      });
    }
  }
  template <class T>
  void FiniteElement(const char* name, T& value) {
    static_assert(std::is_floating_point_v<T>);
    pugi::xml_node child = node_.child(name);
    if (!child) return;
    Guard(Path(name), [&] {
      T read = value;
      Read(child, read, name);
      RequireFinite(read, name);
      value = read;
    });
  }
  template <class T>
  void Repeated(const char* name, std::vector<T>& values) {
    if (!node_.child(name)) return;
    values.clear();
    for (pugi::xml_node child : node_.children(name)) values.push_back(Entry<T>(child, name, name));
  }
  template <class T>
  void List(const char* name, const char* item, std::vector<T>& values) {
    pugi::xml_node list = node_.child(name);
    if (!list) return;
    RequireElementsOnly(list);
    values.clear();
    const std::string where = Path(name) + "/" + item;
    for (pugi::xml_node child : list.children(item)) values.push_back(Entry<T>(child, item, where));
  }

  template <class T>
  static void Read(pugi::xml_node node, T& value, std::string_view where,
                   std::vector<XmlFieldFault>* faults = nullptr, std::string path = {}) {
    if constexpr (Record<T>) {
      RequireElementsOnly(node);
      Reader r(node, faults, std::move(path));
      T::Fields(r, value);
    } else {
      Parse(ValueText(node, where), value, where);
    }
  }

 private:
  template <class T>
  T Entry(pugi::xml_node child, const char* item, const std::string& where) {
    T v{};
    if constexpr (Record<T>) {
      Read(child, v, item, faults_, where);
    } else {
      Guard(where, [&] {
        T read{};
        Read(child, read, item);
        v = std::move(read);
      });
    }
    return v;
  }
  // A fault of one field is noted once, however many of its entries fail.
  template <class F>
  void Guard(const std::string& field, F&& read) {
    if (faults_ == nullptr) return read();
    try {
      read();
    } catch (const XmlValueError& e) {
      for (const XmlFieldFault& f : *faults_)
        if (f.field == field) return;
      faults_->push_back({field, e.what()});
    }
  }
  std::string Path(const std::string& name) const {
    return path_.empty() ? name : path_ + "/" + name;
  }
  std::string Where(const char* name) const { return std::string(node_.name()) + "/@" + name; }
  pugi::xml_node node_;
  std::vector<XmlFieldFault>* faults_;
  std::string path_;
};

std::string SaveDocument(const pugi::xml_document& doc);
pugi::xml_node LoadDocument(pugi::xml_document& doc, std::string_view text, const char* root);
pugi::xml_node NewDocument(pugi::xml_document& doc, const char* root);

}  // namespace xml_detail

class XML {
 public:
  // An XML declaration, then the root element with the XML Schema namespace declarations, the
  // fields in declaration order, children indented by two spaces.
  template <xml_detail::Record T>
  static std::string Serialize(const T& details) {
    pugi::xml_document doc;
    xml_detail::Writer::Write(xml_detail::NewDocument(doc, T::kXmlName), details);
    return xml_detail::SaveDocument(doc);
  }

  // Fields start at what T's constructor gives them; unknown attributes and elements are
  // ignored, elements may come in any order. Throws XmlError for text that is not well-formed
  // (see XmlError), a root element other than T's, or XmlValueError for a value that does not
  // read as its field's type. Running out of memory is std::bad_alloc, never XmlError.
  template <xml_detail::Record T>
  static T Deserialize(std::string_view details) {
    pugi::xml_document doc;
    T result{};
    xml_detail::Reader::Read(xml_detail::LoadDocument(doc, details, T::kXmlName), result,
                             T::kXmlName);
    return result;
  }

  // The same, value by value: a value that does not read keeps T's default and is added to
  // faults; XmlError only for text that is not well-formed or not a T record.
  template <xml_detail::Record T>
  static T Deserialize(std::string_view details, std::vector<XmlFieldFault>& faults) {
    pugi::xml_document doc;
    T result{};
    xml_detail::Reader::Read(xml_detail::LoadDocument(doc, details, T::kXmlName), result,
                             T::kXmlName, &faults);
    return result;
  }
};

}  // namespace torva
