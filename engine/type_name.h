// Readable C++ type names for error messages and log lines.
#pragma once

#include <string>
#include <typeinfo>

namespace torva {

std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace torva
