// A user-interface label.
#pragma once

#include <string>

#include "engine/graphic.h"

namespace torva {

// Stores a label's string and font size on top of Graphic; the setters only assign, and size 40
// applies until changed.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int font_size() const { return font_size_; }
  void SetFontSize(int size) { font_size_ = size; }

 private:
  std::string text_;
  int font_size_ = 40;
};

}  // namespace torva
