// Texts drawn with SDL_ttf: DejaVu Sans for Latin, Greek and Cyrillic scripts,
// with a CJK font for the glyphs it lacks (chosen per glyph), word wrapping and
// line alignment. Results are cached as white textures, tinted when drawn.
#pragma once

#include <map>
#include <string>
#include <vector>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/desktop/sdl_handles.h"
#include "platform/graphics.h"

namespace tidewell::platform {
class Log;
}

namespace tidewell::platform::desktop {

struct TextStyle {
  int pixelSize = 36;
  bool bold = false;
  HorizontalAlignment alignment = HorizontalAlignment::Center;
  int wrapWidth = 0;  // pixels; 0: no wrapping
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct PaintedText {
  TexturePtr texture;  // null for an empty text
  int width = 0;
  int height = 0;
  int lineHeight = 0;
  SDL_Point end{};  // where a caret after the last character goes (top of its line)
};

class TextPainter {
 public:
  // Throws SdlError naming the font file when the Latin font is missing.
  explicit TextPainter(SDL_Renderer* renderer);

  const PaintedText& Paint(std::string_view text, const TextStyle& style);
  void ClearCache() { cache_.clear(); }
  // Where a missing fallback font is reported, once.
  void ReportTo(Log& log) { log_ = &log; }

 private:
  enum Face { REGULAR, BOLD, FALLBACK };
  struct Glyph {
    std::uint32_t codePoint;
    std::size_t begin, end;  // bytes in the text
    Face face;
  };
  struct Line {
    std::size_t first, last;  // glyph range [first, last)
    int width;
  };

  TTF_Font* Font(Face face, int pixelSize);
  std::vector<Glyph> Decode(std::string_view text, const TextStyle& style);
  int Measure(std::string_view text, const std::vector<Glyph>& glyphs, std::size_t first, std::size_t last,
              int pixelSize);
  std::vector<Line> Wrap(std::string_view text, const std::vector<Glyph>& glyphs, const TextStyle& style);
  PaintedText Compose(std::string_view text, const TextStyle& style);

  SDL_Renderer* renderer_;
  DrawingLibraries libraries_;
  std::map<std::pair<Face, int>, FontPtr> fonts_;
  bool fallbackAvailable_ = true;
  std::unordered_map<std::string, PaintedText> cache_;
  Log* log_ = nullptr;
};

}  // namespace tidewell::platform::desktop
