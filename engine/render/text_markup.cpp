/*
 * Turns label markup into a flat list of styled spans in one forward pass. The parser loop offers
 * each bracketed run to tag(), which either accepts and swallows it or refuses it, and then its
 * '<' goes out as text and scanning resumes one character later. Accepted tags change the current
 * style, and out() writes text under that style. Stripping and escaping both lean on this parse:
 * one joins its spans, the other writes markup that it turns back into the input.
 */
#include "engine/render/text_markup.h"

#include <cctype>
#include <charconv>

#include "engine/render/color_text.h"

namespace engine {
namespace {

struct Style {
  bool hasColor = false;
  Color color;
  bool bold = false;
  float size = 0;
  float sizeScale = 1;
};

std::string lower(std::string_view s) {
  std::string out;
  for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view unquote(std::string_view v) {
  // The length test keeps a lone quote mark from counting as both its own opening and closing
  // quote.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// The whole text must be a number, so "40px" fails on the leftover "px". The range test also turns
// away "nan" and "inf", which from_chars accepts.
bool parseNumber(std::string_view s, float& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0 && out < 10000;
}

class Parser {
 public:
  explicit Parser(std::string_view src) : src_(src) {}

  std::vector<TextSpan> run() {
    std::size_t i = 0;
    while (i < src_.size()) {
      if (src_[i] == '<') {
        std::size_t close = nextAfter('>', i, closeAt_);
        std::size_t nextOpen = nextAfter('<', i, openAt_);
        // A "<" whose ">" comes after another "<" is literal (e.g. "a < b <b>").
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
          std::string_view body = src_.substr(i + 1, close - i - 1);
          // While noparse is on, tag() is not called, so everything but the closing noparse tag
          // falls through and is kept as text.
          if (noparse_) {
            if (lower(trim(body)) == "/noparse") {
              noparse_ = false;
              i = close + 1;
              continue;
            }
          } else if (tag(body)) {
            i = close + 1;
            continue;
          }
        }
      }
      // Text goes out one byte at a time. A multi-byte UTF-8 character stays whole because the
      // style cannot change between its bytes, so out() joins them in one span.
      out(src_.substr(i, 1));
      ++i;
    }
    return std::move(spans_);
  }

 private:
  // The first `c` after `i`, remembered: positions only move forward, so a remembered answer past
  // `i` still holds, and each character is scanned once in all (a run of '<' stays linear).
  std::size_t nextAfter(char c, std::size_t i, std::size_t& memo) const {
    // npos also passes this test, so once no further match exists the source is not searched for
    // that character again.
    if (memo == std::string_view::npos || memo > i) return memo;
    memo = src_.find(c, i + 1);
    return memo;
  }

  bool tag(std::string_view body) {
    body = trim(body);
    if (body.empty()) return false;
    if (body.front() == '/') {
      std::string name = lower(trim(body.substr(1)));
      // An unbalanced closing tag is consumed silently.
      if (name == "color") {
        if (!colorStack_.empty()) {
          cur_.hasColor = colorStack_.back().hasColor;
          cur_.color = colorStack_.back().color;
          colorStack_.pop_back();
        }
        return true;
      }
      if (name == "b") {
        if (!boldStack_.empty()) {
          cur_.bold = boldStack_.back().bold;
          boldStack_.pop_back();
        }
        return true;
      }
      if (name == "size") {
        if (!sizeStack_.empty()) {
          cur_.size = sizeStack_.back().size;
          cur_.sizeScale = sizeStack_.back().sizeScale;
          sizeStack_.pop_back();
        }
        return true;
      }
      return false;
    }
    std::string_view name = body, value;
    bool hasValue = false;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
      name = trim(body.substr(0, eq));
      value = unquote(trim(body.substr(eq + 1)));
      hasValue = true;
    }
    std::string n = lower(name);
    if (n == "color" && hasValue) {
      auto c = parseColorText(value);
      // Refusing before the push leaves the stack and style untouched, so a bad value shows as
      // text without side effects.
      if (!c) return false;
      colorStack_.push_back(cur_);
      cur_.hasColor = true;
      cur_.color = *c;
      return true;
    }
    if (n == "b" && !hasValue) {
      boldStack_.push_back(cur_);
      cur_.bold = true;
      return true;
    }
    if (n == "size" && hasValue) {
      float v = 0;
      bool pct = !value.empty() && value.back() == '%';
      if (!parseNumber(pct ? value.substr(0, value.size() - 1) : value, v)) return false;
      sizeStack_.push_back(cur_);
      // A plain size resets the scale. A percentage shrinks or grows the absolute size if there is
      // one, and otherwise compounds in sizeScale: 50% inside size 40 gives size 20, while 50%
      // inside 50% with no size gives a scale of 0.25.
      if (!pct) {
        cur_.size = v;
        cur_.sizeScale = 1;
      } else if (cur_.size > 0) {
        cur_.size *= v / 100;
      } else {
        cur_.sizeScale *= v / 100;
      }
      return true;
    }
    if ((n == "br" || n == "br/") && !hasValue) {
      // Sent through out(), the line break takes the current style and does not split the span
      // around it.
      out("\n");
      return true;
    }
    if (n == "noparse" && !hasValue) {
      noparse_ = true;
      return true;
    }
    return false;
  }

  void out(std::string_view text) {
    if (!spans_.empty()) {
      auto& b = spans_.back();
      // Colours are compared only when set, since without hasColor the stored value has no
      // meaning.
      if (b.hasColor == cur_.hasColor && (!b.hasColor || b.color == cur_.color) && b.bold == cur_.bold &&
          b.size == cur_.size && b.sizeScale == cur_.sizeScale) {
        b.text += text;
        return;
      }
    }
    spans_.push_back({std::string(text), cur_.hasColor, cur_.color, cur_.bold, cur_.size, cur_.sizeScale});
  }

  // A view, not a copy: the markup must outlive the parser.
  std::string_view src_;
  Style cur_;
  // Each entry is the full style before an opening tag, but the closing tag copies back only the
  // fields of its own kind. That is what lets tags of different kinds overlap.
  std::vector<Style> colorStack_, boldStack_, sizeStack_;
  std::vector<TextSpan> spans_;
  bool noparse_ = false;
  std::size_t closeAt_ = 0, openAt_ = 0;  // see nextAfter; 0 is never an answer, so it means unknown
};

}  // namespace

std::vector<TextSpan> parseRichText(std::string_view markup, bool richText) {
  if (!richText) {
    // Gives no spans for empty text, as the parser does.
    if (markup.empty()) return {};
    TextSpan s;
    s.text = std::string(markup);
    return {s};
  }
  return Parser(markup).run();
}

std::string stripRichText(std::string_view markup) {
  std::string out;
  for (auto& s : parseRichText(markup)) out += s.text;
  return out;
}

std::string escapeRichText(std::string_view plain) {
  std::string out;
  // Only a lower bound: each '<' grows to 20 characters.
  out.reserve(plain.size());
  for (char c : plain) {
    if (c == '<')
      out += "<noparse><</noparse>";
    else
      out += c;
  }
  return out;
}

}  // namespace engine
