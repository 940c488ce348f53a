// Finding the font file at run time: it comes from the system, not from the game's data.
#include "platform/sdl/font_file.h"

#include <stdexcept>
#include <string>

namespace torva {
namespace {

constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::filesystem::path FindFontFile(const EnvironmentLookup& environment) {
  if (environment) {
    if (const auto chosen = environment("TORVA_FONT"); chosen && !chosen->empty()) {
      if (IsFile(*chosen)) return *chosen;
      throw std::runtime_error("The font file named by TORVA_FONT, " + *chosen + ", is not there");
    }
  }
  for (const char* file : kSystemFonts)
    if (IsFile(file)) return file;
  throw std::runtime_error(
      std::string("No DejaVu Sans font at ") + kSystemFonts[0] +
      ": install the package fonts-dejavu-core, or set TORVA_FONT to a .ttf file");
}

}  // namespace torva
