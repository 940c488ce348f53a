// One persisted field of a progress store: its storage key and how its record becomes text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "util/xml.h"

namespace torva {

template <class Owner>
struct PersistedField {
  // The declared type's full name, nested names joined by "+" ("Progress+Game").
  std::string type_name;
  std::string name;  // "_game"
  std::type_index type;
  std::function<std::string(const Owner&)> serialize;
  // Replaces the field when the text is a well-formed record, a value that does not read at its
  // default and noted in faults; XmlError when it is not.
  std::function<void(Owner&, std::string_view, std::vector<XmlFieldFault>&)> deserialize;
  // A freshly constructed default record.
  std::function<void(Owner&)> reset;
  // Takes into the held record what another copy of the game stored meanwhile (the record's
  // MergeStored); empty for a record that has none, whose stored text is simply written over.
  std::function<void(Owner&, std::string_view)> merge;

  // "Progress+Game+_game"
  std::string Key() const { return type_name + "+" + name; }
};

template <class R>
concept MergeableRecord = requires(R& held, const R& stored) {
  held.MergeStored(stored);
};

template <class Owner, xml_detail::Record R>
std::function<void(Owner&, std::string_view)> MergeOf(R Owner::*field) {
  if constexpr (MergeableRecord<R>) {
    return [field](Owner& owner, std::string_view stored) {
      // What does not read in the stored text has nothing to add.
      std::vector<XmlFieldFault> ignored;
      (owner.*field).MergeStored(XML::Deserialize<R>(stored, ignored));
    };
  } else {
    return {};
  }
}

// The table entry of a record field of Owner; call it where the field is accessible.
template <class Owner, xml_detail::Record R>
PersistedField<Owner> PersistField(std::string type_name, std::string name, R Owner::*field) {
  return PersistedField<Owner>{
      std::move(type_name),
      std::move(name),
      std::type_index(typeid(R)),
      [field](const Owner& owner) { return XML::Serialize(owner.*field); },
      [field](Owner& owner, std::string_view text, std::vector<XmlFieldFault>& faults) {
        owner.*field = XML::Deserialize<R>(text, faults);
      },
      [field](Owner& owner) { owner.*field = R{}; },
      MergeOf<Owner>(field),
  };
}

}  // namespace torva
