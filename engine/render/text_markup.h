#pragma once
// Rich-text markup of labels. Tags (names in any case):
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <color="#..."> <color=red> ... </color>
//   <b> ... </b>   <size=40> <size=50%> ... </size>   <br>   <noparse> ... </noparse>
// Tags nest; a closing tag ends the innermost open tag of its kind and only its property
// ("<color=red><b>x</color>y" keeps y bold); one with nothing to close is dropped. Anything else
// in angle brackets (unknown tags, bad values, a "<" never closed) is shown as typed: bad markup
// never fails.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextSpan {
  std::string text;        // UTF-8, markup removed
  bool hasColor = false;   // false: the label's own colour
  Color color;
  bool bold = false;
  float size = 0;          // absolute em size from <size=N>; 0: the label's size times sizeScale
  float sizeScale = 1;     // from <size=N%>
  bool operator==(const TextSpan&) const = default;
};

// Adjacent text of the same style is one span. With richText false the markup is plain text.
std::vector<TextSpan> parseRichText(std::string_view markup, bool richText = true);
// The text without markup (what a character count or a copy would see).
std::string stripRichText(std::string_view markup);
// Markup that shows `plain` exactly as written: text from outside (a player's name) placed into a
// rich-text label can then never open a tag. Each "<" is wrapped in its own <noparse>, so no
// "</noparse>" inside the text can end the protection early.
std::string escapeRichText(std::string_view plain);

}  // namespace engine
