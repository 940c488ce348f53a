// The commands of torva-levels: search, select, stats, generate, sort, test, read and check.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace torva::levelgen {

// words are the arguments after the program name. Prints usage for --help and after bad
// input. Exit status: 0 success, 1 a fault found or no result, 2 bad input.
int RunLevelsCommand(const std::vector<std::string>& words, std::string_view usage,
                     std::ostream& out, std::ostream& err);

}  // namespace torva::levelgen
