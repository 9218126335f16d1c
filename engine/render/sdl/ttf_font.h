#pragma once
// The game's font through SDL_ttf: the CJK font (WenQuanYi Micro Hei from the Debian package
// fonts-wqy-microhei), which carries Latin and Chinese glyphs alike. Found by the search in
// docs/rendering.md; when no font file is found, text is measured with FixedFontMetrics and
// not drawn.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/font_metrics.h"
#include "engine/render/bitmap.h"

namespace engine {

class TtfFont : public FontMetrics {
 public:
  // The process-wide font, opened on first use.
  static TtfFont& shared();
  // Candidate files in search order: $VELGARD_FONT, the files of <assets>/fonts/fonts.json, then
  // the Debian locations of the CJK font and DejaVu Sans.
  static std::vector<std::filesystem::path> candidates(const std::filesystem::path& assetRoot);

  explicit TtfFont(std::vector<std::filesystem::path> candidates);
  ~TtfFont() override;

  bool available() const { return !file_.empty(); }
  const std::filesystem::path& file() const { return file_; }

  float measure(std::string_view utf8, float size, bool bold = false) override;
  float lineHeight(float size) override;
  float ascent(float size) override;
  // White glyphs on transparent, alpha carrying coverage, at a whole pixel size; empty when the
  // text is empty or no font is available.
  Bitmap rasterize(std::string_view utf8, int pixelSize, bool bold = false);

 private:
  void* face(int pixelSize, bool bold);  // TTF_Font*
  std::filesystem::path file_;
  long faceIndex_ = 0;
  bool ttfStarted_ = false;
  std::map<std::pair<int, bool>, void*> faces_;
  FixedFontMetrics fallback_;
};

}  // namespace engine
