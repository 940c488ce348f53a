// The engine's log for the command line: information lines to one stream, the rest to another.
#pragma once

#include <cstddef>
#include <ostream>

#include "engine/log.h"

namespace torva::levelgen {

class StreamLog : public Log {
 public:
  StreamLog(std::ostream& info, std::ostream& problems) : info_(info), problems_(problems) {}

  void Write(LogSeverity severity, std::string_view line) override;
  std::size_t ErrorCount() const { return errors_; }

 private:
  std::ostream& info_;
  std::ostream& problems_;
  std::size_t errors_ = 0;
};

}  // namespace torva::levelgen
