// Text sizes with SDL_ttf, rendered as the painter renders them.
#include "platform/sdl/text_measure.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace torva {

void TextMeasure::FontDeleter::operator()(_TTF_Font* f) const {
  // The font closes while SDL_ttf is still up; the quit then balances the constructor's TTF_Init.
  TTF_CloseFont(f);
  TTF_Quit();
}

TextMeasure::TextMeasure(const std::filesystem::path& font_file) {
  if (TTF_Init() != 0)
    throw std::runtime_error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(font_file.c_str(), 40);
  if (font == nullptr) {
    // Copied before TTF_Quit, as later SDL calls may overwrite the error text.
    const std::string why = TTF_GetError();
    // font_ is still empty here, so its deleter will not run and TTF_Init must be balanced by
    // hand.
    TTF_Quit();
    throw std::runtime_error("Cannot open the font " + font_file.string() + ": " + why);
  }
  font_.reset(font);
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
}

TextMeasure::~TextMeasure() = default;

TextMeasure::Size TextMeasure::Measure(const std::string& text, int pixel_size,
                                       int wrap_width) const {
  if (text.empty()) return {};
  // Resizes the one shared font despite the const, so calls must not overlap across threads.
  TTF_SetFontSize(font_.get(), pixel_size);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font_.get(), text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap_width));
  // A failed render comes back as a zero size, just like an empty text.
  if (surface == nullptr) return {};
  Size size{surface->w, surface->h, 0};
  SDL_FreeSurface(surface);
  const int skip = TTF_FontLineSkip(font_.get());
  // Rounds up to whole lines: with a skip of 48, a height of 95 gives (95 + 47) / 48 = 2.
  size.lines = skip > 0 ? (size.height + skip - 1) / skip : 1;
  return size;
}

}  // namespace torva
