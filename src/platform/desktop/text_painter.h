// Texts drawn with SDL_ttf: DejaVu Sans for Latin, Greek and Cyrillic scripts,
// with a CJK font for the glyphs it lacks (chosen per glyph), word wrapping and
// line alignment. Results are cached as textures in their colour.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/desktop/drawing_libraries.h"
#include "platform/desktop/frame_cache.h"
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
  // The glyphs' colour, painted into the texture so that drawing it needs no
  // tint (the software renderer blends untinted textures several times
  // faster); the alpha is left to the drawing.
  Color color{255, 255, 255, 255};
  // When set, the text comes painted on this opaque colour, to be copied rather than blended.
  std::optional<Color> background;
  // The most lines painted: the last one kept is cut to end in "…" within wrapWidth, and a word
  // longer than a line breaks anywhere. 0: no limit.
  int maxLines = 0;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// One line of a laid-out text: bytes [begin, end) of the text, without the
// line break or the spaces a wrap swallowed.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

struct PaintedText {
  TexturePtr texture;  // null for an empty text
  int width = 0;
  int height = 0;
  int lineHeight = 0;
  SDL_Point end{};  // where a caret after the last character goes (top of its line)
};

// SDL_ttf, started while any instance lives.
class FontLibrary {
 public:
  // Waits for the library to be opened. Throws ModuleUnavailable when it
  // cannot be, SdlError when it does not start.
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  const FontFunctions& Functions() const { return functions_; }

 private:
  const FontFunctions& functions_;
};

struct FontCloser {
  void operator()(TTF_Font* font) const { Drawing().Fonts().closeFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

class TextPainter {
 public:
  // Throws SdlError naming the font file when the Latin font is missing, and
  // ModuleUnavailable without SDL_ttf.
  explicit TextPainter(SDL_Renderer* renderer);

  // Painted texts are cached by text and style; what this frame or the one
  // before painted stays cached, so a reference stays valid until the frame
  // after next begins.
  const PaintedText& Paint(std::string_view text, const TextStyle& style);
  void BeginFrame() { cache_.BeginFrame(); }
  void ClearCache() {
    cache_.Clear();
    paragraphs_.clear();
    paragraphBytes_ = 0;
  }

  // The lines `text` wraps into at style.wrapWidth, one at least. Wrapping
  // sums cached glyph advances, and each paragraph's lines are remembered, so
  // an edit of a long text lays out again only the paragraph it changed.
  std::vector<TextLine> LayOutLines(std::string_view text, const TextStyle& style);
  int LineHeight(const TextStyle& style);
  // The exact width in pixels of `text` drawn as one line.
  int Width(std::string_view text, const TextStyle& style);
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

  static std::size_t RunEnd(const std::vector<Glyph>& glyphs, std::size_t run, std::size_t last);
  TTF_Font* Font(Face face, int pixelSize);
  int Advance(const Glyph& glyph, int pixelSize);
  int MeasureAdvance(const Glyph& glyph, int pixelSize);
  int AdvanceWidth(const std::vector<Glyph>& glyphs, std::size_t first, std::size_t last, int pixelSize);
  std::vector<Glyph> Decode(std::string_view text, const TextStyle& style);
  int Measure(std::string_view text, const std::vector<Glyph>& glyphs, std::size_t first, std::size_t last,
              int pixelSize);
  std::vector<Line> Wrap(const std::vector<Glyph>& glyphs, const TextStyle& style);
  // Keeps the first style.maxLines lines, the last of them shortened until it and an ellipsis
  // fit the wrap width; returns the text with the ellipsis's bytes after it.
  std::string Elide(std::string_view text, std::vector<Glyph>& glyphs, std::vector<Line>& lines,
                    const TextStyle& style);
  PaintedText Compose(std::string_view text, const TextStyle& style);
  std::optional<PaintedText> ComposeOneRun(std::string_view text, const std::vector<Glyph>& glyphs,
                                           const TextStyle& style);

  SDL_Renderer* renderer_;
  FontLibrary library_;
  const FontFunctions& ttf_ = library_.Functions();
  std::map<std::pair<Face, int>, FontPtr> fonts_;
  bool fallbackAvailable_ = true;
  FrameCache<PaintedText> cache_;
  std::map<std::pair<Face, int>, std::vector<int>> advances_;          // by font, then code point; -1 unknown yet
  std::unordered_map<std::uint64_t, int> rareAdvances_;                // the code points beyond the tables
  std::unordered_map<std::string, std::vector<TextLine>> paragraphs_;  // lines relative to the paragraph
  std::size_t paragraphBytes_ = 0;                                     // of the paragraphs' keys
  Log* log_ = nullptr;
};

}  // namespace tidewell::platform::desktop
