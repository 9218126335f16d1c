#include "engine/render/text_layout.h"

#include <algorithm>

#include "engine/render/text_markup.h"

namespace engine {
namespace {

enum class PieceKind { Word, Space, Newline };

struct Piece {
  PieceKind kind;
  std::string text;
  std::size_t span;
  float width = 0;
};

char32_t lastCodePoint(std::string_view s) {
  char32_t c = 0;
  for (std::size_t i = 0; i < s.size();) c = nextCodePoint(s, i);
  return c;
}

// Words, runs of spaces, single wide characters and newlines, in order.
std::vector<Piece> split(const std::vector<TextSpan>& spans) {
  std::vector<Piece> out;
  for (std::size_t s = 0; s < spans.size(); ++s) {
    const std::string& t = spans[s].text;
    std::size_t i = 0;
    while (i < t.size()) {
      std::size_t start = i;
      char32_t c = nextCodePoint(t, i);
      PieceKind kind = c == U'\n' ? PieceKind::Newline : (c == U' ' || c == U'\t') ? PieceKind::Space : PieceKind::Word;
      bool wide = isWideCodePoint(c);
      if (kind == PieceKind::Space || (kind == PieceKind::Word && !wide)) {
        // Extend over characters of the same kind (never into a wide character).
        while (i < t.size()) {
          std::size_t j = i;
          char32_t d = nextCodePoint(t, j);
          bool dSpace = d == U' ' || d == U'\t';
          if (d == U'\n' || isWideCodePoint(d) || dSpace != (kind == PieceKind::Space)) break;
          i = j;
        }
      }
      std::string piece = t.substr(start, i - start);
      // A word that continues across a style change ("<b>Vel</b>gard") wraps as one unit; the
      // pieces keep their own spans. Width -1 marks "glued to the previous piece".
      bool glue = kind == PieceKind::Word && !wide && start == 0 && !out.empty() &&
                  out.back().kind == PieceKind::Word && !isWideCodePoint(lastCodePoint(out.back().text));
      out.push_back({kind, std::move(piece), s, glue ? -1.f : 0.f});
    }
  }
  return out;
}

}  // namespace

TextLayout layoutText(std::string_view markup, const TextStyle& style, Vec2 box, FontMetrics& font) {
  TextLayout result;
  auto spans = parseRichText(markup, style.richText);
  auto emOf = [&](std::size_t s) {
    const TextSpan& sp = spans[s];
    return sp.size > 0 ? sp.size : style.size * sp.sizeScale;
  };
  auto boldOf = [&](std::size_t s) { return style.bold || spans[s].bold; };
  auto pieces = split(spans);
  std::vector<bool> glued(pieces.size(), false);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    glued[i] = pieces[i].width < 0;
    pieces[i].width =
        pieces[i].kind == PieceKind::Newline ? 0 : font.measure(pieces[i].text, emOf(pieces[i].span), boldOf(pieces[i].span));
  }

  // Lines as ranges of piece indices; wrapped lines drop the spaces at the break.
  const bool wrap = style.wrap && box.x > 0;
  struct Line {
    std::vector<std::size_t> pieces;
    float width = 0;  // without trailing spaces
  };
  std::vector<Line> lines(1);
  float x = 0;
  bool lineFromWrap = false;
  auto finishWidth = [&](Line& l) {
    float w = 0, trailing = 0;
    for (auto p : l.pieces) {
      if (pieces[p].kind == PieceKind::Space) {
        trailing += pieces[p].width;
      } else {
        w += trailing + pieces[p].width;
        trailing = 0;
      }
    }
    l.width = w;
  };
  // Breaking a long word appends pieces; those are placed already, so stop at the original end.
  const std::size_t pieceCount = pieces.size();
  for (std::size_t i = 0; i < pieceCount; ++i) {
    Piece& p = pieces[i];
    if (p.kind == PieceKind::Newline) {
      lines.emplace_back();
      lineFromWrap = false;
      x = 0;
      continue;
    }
    // The unit to place: a word with the pieces glued to it.
    std::size_t end = i + 1;
    float unitWidth = p.width;
    while (end < pieceCount && glued[end]) unitWidth += pieces[end++].width;
    if (lineFromWrap && p.kind == PieceKind::Space && lines.back().pieces.empty()) continue;
    if (wrap && p.kind == PieceKind::Word && x > 0 && x + unitWidth > box.x) {
      lines.emplace_back();
      lineFromWrap = true;
      x = 0;
    }
    if (wrap && p.kind == PieceKind::Word && unitWidth > box.x && end == i + 1) {
      // A single word wider than the box: break it between characters. New pieces go to the end
      // of the list, so copy what is needed first.
      const std::string word = p.text;
      const std::size_t span = p.span;
      const float em = emOf(span);
      const bool bold = boldOf(span);
      std::string chunk;
      std::size_t k = 0;
      while (k < word.size()) {
        std::size_t before = k;
        nextCodePoint(word, k);
        std::string next = chunk + word.substr(before, k - before);
        if (!chunk.empty() && x + font.measure(next, em, bold) > box.x) {
          pieces.push_back({PieceKind::Word, chunk, span, font.measure(chunk, em, bold)});
          glued.push_back(false);
          lines.back().pieces.push_back(pieces.size() - 1);
          lines.emplace_back();
          lineFromWrap = true;
          x = 0;
          next = word.substr(before, k - before);
        }
        chunk = next;
      }
      pieces[i].text = chunk;
      pieces[i].width = font.measure(chunk, em, bold);
      lines.back().pieces.push_back(i);
      x += pieces[i].width;
      continue;
    }
    for (std::size_t k = i; k < end; ++k) lines.back().pieces.push_back(k);
    x += unitWidth;
    i = end - 1;
  }

  // Vertical metrics per line: the tallest span on it (the style's size on an empty line).
  float y = 0;
  std::vector<float> tops, ascents;
  for (auto& l : lines) {
    finishWidth(l);
    float lh = 0, asc = 0;
    for (auto p : l.pieces) {
      float em = emOf(pieces[p].span);
      lh = std::max(lh, font.lineHeight(em));
      asc = std::max(asc, font.ascent(em));
    }
    if (l.pieces.empty()) {
      lh = font.lineHeight(style.size);
      asc = font.ascent(style.size);
    }
    tops.push_back(y);
    ascents.push_back(asc);
    y -= lh;
    if (&l != &lines.back()) y -= style.lineSpacing * style.size;
  }
  float contentH = -y, contentW = 0;
  for (auto& l : lines) contentW = std::max(contentW, l.width);
  float boxW = box.x > 0 ? box.x : contentW, boxH = box.y > 0 ? box.y : contentH;
  int a = static_cast<int>(style.alignment);
  float yOff = a <= 2 ? 0 : a <= 5 ? -(boxH - contentH) / 2 : -(boxH - contentH);
  int h = a % 3;

  for (std::size_t li = 0; li < lines.size(); ++li) {
    Line& l = lines[li];
    float lx = h == 0 ? 0 : h == 1 ? (boxW - l.width) / 2 : boxW - l.width;
    result.lineWidths.push_back(l.width);
    TextRun* run = nullptr;
    std::size_t shown = l.pieces.size();  // trailing spaces are not drawn
    while (shown > 0 && pieces[l.pieces[shown - 1]].kind == PieceKind::Space) --shown;
    for (std::size_t k = 0; k < shown; ++k) {
      const Piece& pc = pieces[l.pieces[k]];
      const TextSpan& sp = spans[pc.span];
      float em = emOf(pc.span);
      Color col = sp.hasColor ? sp.color : style.color;
      bool bold = boldOf(pc.span);
      float top = tops[li] + yOff - (ascents[li] - font.ascent(em));
      if (run && run->size == em && run->color == col && run->bold == bold && run->topLeft.y == top) {
        run->text += pc.text;
        run->width += pc.width;
      } else {
        result.runs.push_back({pc.text, {lx, top}, em, pc.width, col, bold});
        run = &result.runs.back();
      }
      lx += pc.width;
    }
  }
  // Trailing spaces add nothing visible; drop runs that are only spaces.
  std::erase_if(result.runs, [](const TextRun& r) { return r.text.find_first_not_of(" \t") == std::string::npos; });
  result.size = {contentW, contentH};
  result.lineCount = static_cast<int>(lines.size());
  return result;
}

void drawTextLayout(DrawList& list, const Affine2& transform, Vec2 topLeft, const TextLayout& layout, Color tint) {
  for (auto& r : layout.runs) {
    Color c{r.color.r * tint.r, r.color.g * tint.g, r.color.b * tint.b, r.color.a * tint.a};
    list.text(transform, topLeft + r.topLeft, r.text, r.size, c, r.bold);
  }
}

}  // namespace engine
