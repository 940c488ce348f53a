// One persisted field of a progress store: its storage key and how its record becomes text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "util/xml.h"

namespace torva {

template <class Owner>
struct PersistedField {
  // The declared type's full name, nested names joined by "+" ("Progress+Game").
  std::string type_name;
  std::string name;  // "_game"
  std::type_index type;
  std::function<std::string(const Owner&)> serialize;
  // Replaces the field only when the text reads as the record; XmlError otherwise.
  std::function<void(Owner&, std::string_view)> deserialize;
  // A freshly constructed default record.
  std::function<void(Owner&)> reset;

  // "Progress+Game+_game"
  std::string Key() const { return type_name + "+" + name; }
};

// The table entry of a record field of Owner; call it where the field is accessible.
template <class Owner, xml_detail::Record R>
PersistedField<Owner> PersistField(std::string type_name, std::string name, R Owner::*field) {
  return PersistedField<Owner>{
      std::move(type_name),
      std::move(name),
      std::type_index(typeid(R)),
      [field](const Owner& owner) { return XML::Serialize(owner.*field); },
      [field](Owner& owner, std::string_view text) { owner.*field = XML::Deserialize<R>(text); },
      [field](Owner& owner) { owner.*field = R{}; },
  };
}

}  // namespace torva
