// How large a text comes out when the painter draws it: the same font file, pixel size and line
// width, without a renderer, so a test can hold every label to its box.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct _TTF_Font;

namespace torva {

class TextMeasure {
 public:
  struct Size {
    int width = 0;   // the widest line
    int height = 0;  // every line, one line skip each
    int lines = 0;
  };

  // Throws std::runtime_error with one line when the font cannot be opened.
  explicit TextMeasure(const std::filesystem::path& font_file);
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // Broken into lines at `wrap_width` pixels as the painter breaks it (0: only at its own line
  // breaks); nothing for an empty text or one of spaces.
  Size Measure(const std::string& text, int pixel_size, int wrap_width) const;

 private:
  struct FontDeleter {
    void operator()(_TTF_Font* f) const;
  };
  std::unique_ptr<_TTF_Font, FontDeleter> font_;
};

}  // namespace torva
