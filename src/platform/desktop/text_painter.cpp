/*
 * Turns text into SDL textures and into line ranges. Paint looks up text and style in cache_ and
 * has Compose build what is not there: Decode splits the UTF-8 into glyphs with a face each, Wrap
 * groups them into lines, Elide cuts surplus lines, and runs of one face are rendered onto a
 * common surface. LayOutLines shares Decode and Wrap but returns byte ranges, cached per
 * paragraph. Lines index glyphs and glyphs hold byte offsets, so a text and its glyphs must be
 * passed on as a matching pair.
 */
#include "platform/desktop/text_painter.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "platform/log.h"

namespace tidewell::platform::desktop {

namespace {

// Debian's fonts-dejavu-core and fonts-wqy-microhei.
constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* FALLBACK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr std::size_t CACHE_LIMIT = 512;
constexpr std::size_t CACHE_BYTES = std::size_t{12} << 20;
constexpr std::size_t PARAGRAPH_CACHE_BYTES = 1 << 20;
// Advance keeps one int for each code point below this, per face and size: 12,288 entries. U+4E00
// lies above it and goes to rareAdvances_ instead.
constexpr std::uint32_t ADVANCE_TABLE_SIZE = 0x3000;

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(std::uint32_t c) {
  // A match makes the character a token of its own in Wrap. U+4E2D falls in the first range; 'a'
  // falls in none and is gathered with its neighbours into a word.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t'; }

constexpr std::uint32_t ELLIPSIS_CODE_POINT = 0x2026;
constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";

// Decodes one UTF-8 sequence at `at`; malformed bytes decode as U+FFFD, one byte each.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so 3. A stray continuation byte
  // such as 0x80 matches no pattern and gives 0.
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return 0xFFFD;
  }
  // The mask strips the length bits. For E2 80 A6 the lead leaves 2, then 0x80, then 0x2026 as
  // each following byte adds six bits.
  std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is consumed, so the bytes after it are tried again as leads: E2 41 42
      // decodes as U+FFFD, 'A', 'B'.
      ++at;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += length;
  return code;
}

// The style's fields as bytes, then the text: keys are built for every line drawn.
std::string CacheKey(std::string_view text, const TextStyle& style) {
  const Color background = style.background.value_or(Color{0, 0, 0, 0});
  // Twelve ints of fixed size come first, so the text after them cannot be mistaken for a field. A
  // style field that changes the painted result must be added here, or Paint returns a texture
  // made for another style. The colour's alpha is left out because it is not painted in.
  const int fields[] = {
      style.pixelSize, style.bold ? 1 : 0, static_cast<int>(style.alignment), style.wrapWidth, style.color.r,
      style.color.g,   style.color.b,      style.background ? 1 : 0,          background.r,    background.g,
      background.b,    style.maxLines};
  std::string key(reinterpret_cast<const char*>(fields), sizeof(fields));
  key += text;
  return key;
}

}  // namespace

// The end of the run of glyphs from `run` drawn in one call: one face, bytes next to each other
// (an elided line's ellipsis lies apart from the text before it).
std::size_t TextPainter::RunEnd(const std::vector<Glyph>& glyphs, std::size_t run, std::size_t last) {
  // The run holds one glyph at least, so callers looping with run = end always advance; they must
  // pass run < last.
  std::size_t end = run + 1;
  while (end < last && glyphs[end].face == glyphs[run].face && glyphs[end].begin == glyphs[end - 1].end) ++end;
  return end;
}

FontLibrary::FontLibrary() : functions_(Drawing().Fonts()) {
  // When this throws, the destructor does not run, so quit is called only after an init that
  // succeeded.
  if (functions_.init() != 0) throw SdlError("cannot start SDL_ttf");
}

// TextPainter declares library_ before fonts_, so its fonts are destroyed, and closed, before this
// runs. Swapping those members would close fonts after SDL_ttf has quit.
FontLibrary::~FontLibrary() { functions_.quit(); }

TextPainter::TextPainter(SDL_Renderer* renderer) : renderer_(renderer), cache_(CACHE_LIMIT, CACHE_BYTES) {
  // Opening both Latin faces here makes a missing font file fail at construction rather than at
  // the first text painted.
  Font(REGULAR, 16);
  Font(BOLD, 16);
}

TTF_Font* TextPainter::Font(Face face, int pixelSize) {
  // A failed open leaves a null entry behind, so the next call for the same face and size tries
  // the file again.
  auto& font = fonts_[{face, pixelSize}];
  if (font) return font.get();
  const char* file = face == REGULAR ? REGULAR_FONT : face == BOLD ? BOLD_FONT : FALLBACK_FONT;
  font.reset(ttf_.openFontIndex(file, pixelSize, 0));
  if (!font && face != FALLBACK)
    throw SdlError(std::string("cannot open the interface font ") + file + " (Debian package fonts-dejavu-core)");
  if (!font && fallbackAvailable_) {
    if (log_)
      log_->Write(std::string("No font for Chinese and Japanese texts at ") + file +
                  " (Debian package fonts-wqy-microhei): " + SDL_GetError());
    // One failure turns the fallback off for every size: Decode checks this flag before asking for
    // the face, which also keeps the log to one message.
    fallbackAvailable_ = false;
  }
  return font.get();
}

std::vector<TextPainter::Glyph> TextPainter::Decode(std::string_view text, const TextStyle& style) {
  const Face primary = style.bold ? BOLD : REGULAR;
  TTF_Font* primaryFont = Font(primary, style.pixelSize);
  std::vector<Glyph> glyphs;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t begin = at;
    const std::uint32_t code = NextCodePoint(text, at);
    Face face = primary;
    // ASCII skips the font query and stays in the primary face. A glyph that both fonts lack stays
    // there too, so each glyph always has a face that is open.
    if (code >= 0x80 && !ttf_.glyphIsProvided32(primaryFont, code) && fallbackAvailable_)
      if (TTF_Font* fallback = Font(FALLBACK, style.pixelSize); fallback && ttf_.glyphIsProvided32(fallback, code))
        face = FALLBACK;
    glyphs.push_back({code, begin, at, face});
  }
  return glyphs;
}

int TextPainter::Measure(std::string_view text, const std::vector<Glyph>& glyphs, std::size_t first, std::size_t last,
                         int pixelSize) {
  int width = 0;
  for (std::size_t run = first; run < last;) {
    const std::size_t end = RunEnd(glyphs, run, last);
    // Copied because the font functions take a null-terminated string, which a slice of the view
    // is not.
    const std::string part(text.substr(glyphs[run].begin, glyphs[end - 1].end - glyphs[run].begin));
    int w = 0;
    int h = 0;
    // The run is measured as a whole, so its width can differ from the sum of advances that Wrap
    // used. A run that cannot be measured adds nothing.
    if (ttf_.sizeUtf8(Font(glyphs[run].face, pixelSize), part.c_str(), &w, &h) == 0) width += w;
    run = end;
  }
  return width;
}

int TextPainter::Advance(const Glyph& glyph, int pixelSize) {
  // Most text is in the first blocks of Unicode: those advances sit in a table per font.
  std::vector<int>& table = advances_[{glyph.face, pixelSize}];
  if (glyph.codePoint < ADVANCE_TABLE_SIZE) {
    // The table is filled on the first use of a face and size. -1 marks an advance not yet
    // measured, since 0 is a valid result.
    if (table.empty()) table.assign(ADVANCE_TABLE_SIZE, -1);
    int& known = table[glyph.codePoint];
    if (known < 0) known = MeasureAdvance(glyph, pixelSize);
    return known;
  }
  // Face, size and code point occupy separate bits: the code point takes the low 32, the size
  // starts at bit 32 and the face at bit 56. Sizes must stay below 2^24 to keep them apart.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(glyph.face) << 56) | (static_cast<std::uint64_t>(pixelSize) << 32) | glyph.codePoint;
  if (const auto it = rareAdvances_.find(key); it != rareAdvances_.end()) return it->second;
  return rareAdvances_.emplace(key, MeasureAdvance(glyph, pixelSize)).first->second;
}

int TextPainter::MeasureAdvance(const Glyph& glyph, int pixelSize) {
  int advance = 0;
  int unused = 0;
  if (ttf_.glyphMetrics32(Font(glyph.face, pixelSize), glyph.codePoint, &unused, &unused, &unused, &unused, &advance) !=
      0)
    return 0;
  return advance;
}

int TextPainter::AdvanceWidth(const std::vector<Glyph>& glyphs, std::size_t first, std::size_t last, int pixelSize) {
  int width = 0;
  for (std::size_t i = first; i < last; ++i) width += Advance(glyphs[i], pixelSize);
  return width;
}

// Line breaks at spaces, or anywhere in scripts written without them (and in
// words too long for a line, when the lines are limited). Widths
// are sums of glyph advances (the painted width of a line is measured when it
// is painted), so a long paragraph wraps in one pass.
std::vector<TextPainter::Line> TextPainter::Wrap(const std::vector<Glyph>& glyphs, const TextStyle& style) {
  std::vector<Line> lines;
  std::size_t lineStart = 0;
  int lineWidth = 0;
  auto endLine = [&](std::size_t end) {
    std::size_t last = end;
    while (last > lineStart && IsSpace(glyphs[last - 1].codePoint)) --last;
    // The width stays 0 until Compose measures the line; LayOutLines does not use it.
    lines.push_back({lineStart, last, 0});
  };
  for (std::size_t i = 0; i < glyphs.size();) {
    const std::uint32_t code = glyphs[i].codePoint;
    if (code == '\n') {
      endLine(i);
      // The newline belongs to neither line, so two in a row produce an empty line between them.
      lineStart = ++i;
      lineWidth = 0;
      continue;
    }
    // A token is one space, one character that breaks anywhere, or a whole word up to the next of
    // these or a newline.
    std::size_t tokenEnd = i + 1;
    if (!IsSpace(code) && !BreaksAnywhere(code))
      while (tokenEnd < glyphs.size() && glyphs[tokenEnd].codePoint != '\n' && !IsSpace(glyphs[tokenEnd].codePoint) &&
             !BreaksAnywhere(glyphs[tokenEnd].codePoint))
        ++tokenEnd;
    int tokenWidth = AdvanceWidth(glyphs, i, tokenEnd, style.pixelSize);
    // A text kept to its lines breaks a word longer than a whole line anywhere.
    if (style.maxLines > 0 && style.wrapWidth > 0 && tokenWidth > style.wrapWidth && tokenEnd > i + 1) {
      // Only the first glyph is taken; the rest of the word comes round again as a new token and
      // is cut the same way while it is still too long.
      tokenEnd = i + 1;
      tokenWidth = Advance(glyphs[i], style.pixelSize);
    }
    // With 10-pixel glyphs and a wrap width of 40, "ab cd" reaches 30 after the space; "cd" would
    // make 50, so the line ends as "ab" and the next starts at 20. The lineStart < i test lets the
    // first token on a line overflow, where otherwise an empty line would precede it.
    if (style.wrapWidth > 0 && lineStart < i && lineWidth + tokenWidth > style.wrapWidth) {
      endLine(i);
      // A break swallows the space it replaces.
      lineStart = IsSpace(code) ? tokenEnd : i;
      lineWidth = IsSpace(code) ? 0 : tokenWidth;
    } else {
      lineWidth += tokenWidth;
    }
    i = tokenEnd;
  }
  // Runs even without glyphs, so there is always a line: Compose and LayOutLines call back() on
  // the strength of this. A text ending in a newline gets an empty last line.
  endLine(glyphs.size());
  return lines;
}

// One line in one font (most lines of a note) becomes a texture straight from
// the font's own surface.
std::optional<PaintedText> TextPainter::ComposeOneRun(std::string_view text, const std::vector<Glyph>& glyphs,
                                                      const TextStyle& style) {
  // An empty result sends Compose down its general path, which handles empty text, newlines and
  // mixed faces.
  if (glyphs.empty() ||
      std::ranges::any_of(glyphs, [&](const Glyph& g) { return g.face != glyphs.front().face || g.codePoint == '\n'; }))
    return std::nullopt;
  const std::string part(text);
  TTF_Font* font = Font(glyphs.front().face, style.pixelSize);
  const SDL_Color ink{style.color.r, style.color.g, style.color.b, 255};
  SurfacePtr drawn{style.background ? ttf_.renderUtf8Shaded(
                                          font, part.c_str(), ink,
                                          SDL_Color{style.background->r, style.background->g, style.background->b, 255})
                                    : ttf_.renderUtf8Blended(font, part.c_str(), ink)};
  if (!drawn) return std::nullopt;
  // A shaded line comes with a palette: in the target's own format it is copied byte for byte.
  if (style.background)
    if (SurfacePtr converted{SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0)})
      drawn = std::move(converted);
  PaintedText painted;
  // The line height comes from the primary face even when the run is in the fallback, as it does
  // in Compose, so spacing does not depend on the script.
  painted.lineHeight = ttf_.fontLineSkip(Font(style.bold ? BOLD : REGULAR, style.pixelSize));
  painted.width = drawn->w;
  painted.height = drawn->h;
  painted.end = {painted.width, 0};
  painted.texture.reset(SDL_CreateTextureFromSurface(renderer_, drawn.get()));
  if (!painted.texture) throw SdlError("cannot make a text texture");
  SDL_SetTextureBlendMode(painted.texture.get(), style.background ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return painted;
}

std::string TextPainter::Elide(std::string_view text, std::vector<Glyph>& glyphs, std::vector<Line>& lines,
                               const TextStyle& style) {
  // Needs maxLines > 0 and more lines than that, which Compose checks first.
  lines.resize(static_cast<std::size_t>(style.maxLines));
  Line& last = lines.back();
  // Its bytes lie just past the original text, so this glyph is valid only with the returned
  // string.
  const Glyph ellipsis{ELLIPSIS_CODE_POINT, text.size(), text.size() + ELLIPSIS.size(), style.bold ? BOLD : REGULAR};
  // The ellipsis's own width is set aside first: with a wrap width of 100 and an ellipsis of 12,
  // 88 remain. A line of nine 10-pixel glyphs loses one, and 80 + 12 fits.
  const int room = style.wrapWidth > 0 ? style.wrapWidth - Advance(ellipsis, style.pixelSize) : INT_MAX;
  std::size_t end = last.last;
  int width = AdvanceWidth(glyphs, last.first, end, style.pixelSize);
  while (end > last.first && (width > room || IsSpace(glyphs[end - 1].codePoint)))
    width -= Advance(glyphs[--end], style.pixelSize);
  // Drops the cut glyphs and those of the removed lines. Earlier lines end at or before this
  // point, so their indexes still hold.
  glyphs.resize(end);
  glyphs.push_back(ellipsis);
  last.last = glyphs.size();
  return std::string(text).append(ELLIPSIS);
}

PaintedText TextPainter::Compose(std::string_view text, const TextStyle& style) {
  auto glyphs = Decode(text, style);
  if (style.wrapWidth == 0)
    if (auto painted = ComposeOneRun(text, glyphs, style)) return std::move(*painted);
  auto lines = Wrap(glyphs, style);
  std::string elided;
  if (style.maxLines > 0 && lines.size() > static_cast<std::size_t>(style.maxLines)) {
    elided = Elide(text, glyphs, lines, style);
    // The glyphs now include the ellipsis, so measuring and rendering must read the longer string;
    // elided outlives the view onto it.
    text = elided;
  }
  // Must follow Elide, which changes the last line, and precede lineLeft, which needs exact
  // widths.
  for (Line& line : lines) line.width = Measure(text, glyphs, line.first, line.last, style.pixelSize);
  TTF_Font* primary = Font(style.bold ? BOLD : REGULAR, style.pixelSize);
  PaintedText painted;
  painted.lineHeight = ttf_.fontLineSkip(primary);
  painted.height = painted.lineHeight * static_cast<int>(lines.size());
  for (const Line& line : lines) painted.width = std::max(painted.width, line.width);
  auto lineLeft = [&](const Line& line) {
    switch (style.alignment) {
      case HorizontalAlignment::Left:
        return 0;
      case HorizontalAlignment::Right:
        return painted.width - line.width;
      case HorizontalAlignment::Center:
        break;
    }
    return (painted.width - line.width) / 2;
  };
  // Set before the early return, so a caret has a place even in an empty text. Three lines of
  // height 40 put it at y = 80.
  painted.end = {lineLeft(lines.back()) + lines.back().width, painted.height - painted.lineHeight};
  // Nothing to draw: the texture stays null, while height and line height are still filled in.
  if (painted.width == 0) return painted;

  SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, painted.width, painted.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!block) throw SdlError("cannot make a text surface");
  const Color under = style.background.value_or(Color{0, 0, 0, 0});
  SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, under.r, under.g, under.b, under.a));
  int top = 0;
  for (const Line& line : lines) {
    int x = lineLeft(line);
    for (std::size_t run = line.first; run < line.last;) {
      const std::size_t end = RunEnd(glyphs, run, line.last);
      TTF_Font* font = Font(glyphs[run].face, style.pixelSize);
      const std::string part(text.substr(glyphs[run].begin, glyphs[end - 1].end - glyphs[run].begin));
      if (SurfacePtr drawn{ttf_.renderUtf8Blended(font, part.c_str(),
                                                  SDL_Color{style.color.r, style.color.g, style.color.b, 255})}) {
        // Without a background the glyph pixels are copied, alpha included. Blending them onto the
        // transparent block would store a half-covered white pixel as grey, and drawing the
        // texture would then fade it a second time.
        SDL_SetSurfaceBlendMode(drawn.get(), style.background ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // Lines up the baselines of both faces: with ascents of 34 for the primary and 32 for the
        // fallback, fallback glyphs start 2 pixels lower.
        SDL_Rect at{x, top + ttf_.fontAscent(primary) - ttf_.fontAscent(font), drawn->w, drawn->h};
        SDL_BlitSurface(drawn.get(), nullptr, block.get(), &at);
        // Uses the surface's width because SDL_BlitSurface writes the clipped rectangle back into
        // at.
        x += drawn->w;
      }
      run = end;
    }
    top += painted.lineHeight;
  }
  painted.texture.reset(SDL_CreateTextureFromSurface(renderer_, block.get()));
  if (!painted.texture) throw SdlError("cannot make a text texture");
  SDL_SetTextureBlendMode(painted.texture.get(), style.background ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return painted;
}

std::vector<TextLine> TextPainter::LayOutLines(std::string_view text, const TextStyle& style) {
  std::vector<TextLine> lines;
  // The style part is the same for each paragraph, so it is built once. maxLines is in it because
  // Wrap breaks long words differently when it is set; the number of lines returned here is not
  // limited by it.
  const std::string styleKey = CacheKey("", style);
  for (std::size_t begin = 0;;) {
    const std::size_t found = text.find('\n', begin);
    const std::size_t end = found == std::string_view::npos ? text.size() : found;
    const std::string_view paragraph = text.substr(begin, end - begin);
    std::string key = styleKey + std::string(paragraph);
    auto cached = paragraphs_.find(key);
    if (cached == paragraphs_.end()) {
      // The whole cache is dropped rather than single entries. This happens before the insertion,
      // so a paragraph larger than the limit is still stored and usable below.
      if (paragraphBytes_ + key.size() > PARAGRAPH_CACHE_BYTES) {
        paragraphs_.clear();
        paragraphBytes_ = 0;
      }
      paragraphBytes_ += key.size();
      const auto glyphs = Decode(paragraph, style);
      std::vector<TextLine> wrapped;
      for (const Line& line : Wrap(glyphs, style)) {
        // A line can start past the last glyph, in an empty paragraph or after a swallowed final
        // space; it then becomes an empty range at the paragraph's end.
        const std::size_t first = line.first < glyphs.size() ? glyphs[line.first].begin : paragraph.size();
        wrapped.push_back({first, line.last > line.first ? glyphs[line.last - 1].end : first});
      }
      // Spaces typed at the end stay on the line, so the caret moves over them.
      wrapped.back().end = paragraph.size();
      cached = paragraphs_.emplace(std::move(key), std::move(wrapped)).first;
    }
    // Cached offsets count from the paragraph's start, so an unchanged paragraph can be reused
    // after an edit has moved it; adding begin makes them offsets into text.
    for (const TextLine& line : cached->second) lines.push_back({begin + line.begin, begin + line.end});
    if (found == std::string_view::npos) return lines;
    // After a final newline begin equals text.size(), which substr accepts, giving one last empty
    // paragraph.
    begin = end + 1;
  }
}

int TextPainter::LineHeight(const TextStyle& style) {
  return ttf_.fontLineSkip(Font(style.bold ? BOLD : REGULAR, style.pixelSize));
}

int TextPainter::Width(std::string_view text, const TextStyle& style) {
  const auto glyphs = Decode(text, style);
  return Measure(text, glyphs, 0, glyphs.size(), style.pixelSize);
}

const PaintedText& TextPainter::Paint(std::string_view text, const TextStyle& style) {
  auto key = CacheKey(text, style);
  if (const PaintedText* known = cache_.Find(key)) return *known;
  PaintedText painted = Compose(text, style);
  // Four bytes per pixel: a 200 x 40 text counts as 32,000. Computed before painted is moved into
  // the cache.
  const auto bytes = static_cast<std::size_t>(painted.width) * painted.height * 4;
  return cache_.Insert(std::move(key), std::move(painted), bytes);
}

}  // namespace tidewell::platform::desktop
