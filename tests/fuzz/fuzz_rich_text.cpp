// Rich-text markup: any bytes parse, and the text without markup never grows.
#include <cstdlib>

#include "engine/render/text_markup.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view markup = fuzz::text(data, size);
  auto spans = engine::parseRichText(markup);
  std::size_t shown = 0;
  for (const auto& s : spans) {
    if (s.text.empty()) std::abort();
    shown += s.text.size();
  }
  // Each <br> becomes one character, so the shown text is never longer than the markup.
  if (shown > markup.size()) std::abort();
  if (engine::parseRichText(markup, false).size() != (markup.empty() ? 0u : 1u)) std::abort();
  return 0;
}
