// Finding the font file at run time: it comes from the system, not from the game's data.
#include "platform/sdl/font_file.h"

#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace torva {
namespace {

// The bold face first: captions and titles are drawn in it. The regular face, where a system
// has only that, still draws every text.
constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Opens the font as the game will draw with it, so that a file that is no font is refused before
// anything of the player's is made. SDL_ttf counts its starts, so this may run while it is on.
std::filesystem::path OpenedFont(const std::filesystem::path& file, const std::string& named) {
  if (TTF_Init() != 0)
    throw std::runtime_error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
  const std::string why = font == nullptr ? TTF_GetError() : "";
  if (font != nullptr) TTF_CloseFont(font);
  TTF_Quit();
  if (font == nullptr) throw std::runtime_error(named + " cannot be opened as a font: " + why);
  return file;
}

}  // namespace

std::filesystem::path FindFontFile(const EnvironmentLookup& environment) {
  if (environment) {
    if (const auto chosen = environment("TORVA_FONT"); chosen && !chosen->empty()) {
      if (IsFile(*chosen))
        return OpenedFont(*chosen, "The font file named by TORVA_FONT, " + *chosen + ",");
      throw std::runtime_error("The font file named by TORVA_FONT, " + *chosen + ", is not there");
    }
  }
  for (const char* file : kSystemFonts)
    if (IsFile(file)) return OpenedFont(file, std::string("The font file ") + file);
  throw std::runtime_error(
      std::string("No DejaVu Sans Bold font at ") + kSystemFonts[0] +
      ": install the package fonts-dejavu-core, or set TORVA_FONT to a .ttf file");
}

}  // namespace torva
