/*
 * Renders an SVG file through librsvg into a cairo image surface, then converts that surface pixel
 * by pixel into a Bitmap. rasterizeSvg is the window call with a window covering the full size, so
 * both share the same limits, scaling and error reports. Failures return through failed(), and the
 * unique_ptr deleters release the handle, context and surface on every path.
 */
#include "engine/render/svg/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace engine {
namespace {

std::optional<Bitmap> failed(std::string* error, std::string msg) {
  if (error) *error = std::move(msg);
  return std::nullopt;
}

// Cairo's ARGB32 is premultiplied, in native byte order; Bitmap is straight RGBA bytes.
Rgba8 unpremultiply(std::uint32_t argb) {
  std::uint8_t a = argb >> 24;
  if (a == 0) return {};
  // Rounds to nearest by adding half the divisor: channel 64 at alpha 128 gives (16320 + 64) / 128
  // = 128. The cap stops a channel larger than its alpha from wrapping in 8 bits.
  auto un = [a](std::uint32_t c) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)); };
  return {un((argb >> 16) & 255), un((argb >> 8) & 255), un(argb & 255), a};
}

}  // namespace

std::optional<Bitmap> rasterizeSvg(const std::filesystem::path& file, int width, int height, std::string* error) {
  return rasterizeSvgWindow(file, width, height, {0, 0, width, height}, error);
}

std::optional<Bitmap> rasterizeSvgWindow(const std::filesystem::path& file, int fullWidth, int fullHeight, PixelWindow window,
                                         std::string* error) {
  const std::string where = "svg " + file.string();
  const int width = window.width, height = window.height;
  // The window sets the memory used, so its limit is tighter than that of the full size, which
  // only affects the scale.
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || fullWidth <= 0 || fullHeight <= 0 ||
      fullWidth > 65536 || fullHeight > 65536)
    return failed(error, where + ": bad size " + std::to_string(width) + "x" + std::to_string(height) + " of " +
                             std::to_string(fullWidth) + "x" + std::to_string(fullHeight));
  GError* gerr = nullptr;
  std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(rsvg_handle_new_from_file(file.c_str(), &gerr),
                                                                &g_object_unref);
  if (!handle) {
    // Copied into a string before the GError that owns the text is freed.
    std::string msg = gerr ? gerr->message : "cannot read";
    if (gerr) g_error_free(gerr);
    return failed(error, where + ": " + msg);
  }
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
  // cairo_create on a failed surface returns a context in an error state, so this one check covers
  // both objects.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return failed(error, where + ": cannot make a cairo surface");
  // Stretch the document's own size to the requested one, so art fills its sprite's box.
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) || w <= 0 || h <= 0) {
    // A document without a usable pixel size is measured by its logical extents; if those are
    // empty too, the full size is used and the scale becomes 1.
    RsvgRectangle ink{}, logical{};
    if (rsvg_handle_get_geometry_for_element(handle.get(), nullptr, &ink, &logical, nullptr)) {
      w = logical.width;
      h = logical.height;
    }
  }
  if (w <= 0 || h <= 0) w = fullWidth, h = fullHeight;
  // Cairo applies the later call to the coordinates first, so points are scaled and then shifted
  // in whole output pixels. For a document 100 wide, fullWidth 200 and window.x 30, document x 20
  // lands at 40 - 30 = 10.
  cairo_translate(cr.get(), -window.x, -window.y);
  cairo_scale(cr.get(), fullWidth / w, fullHeight / h);
  RsvgRectangle viewport{0, 0, w, h};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerr)) {
    std::string msg = gerr ? gerr->message : "cannot render";
    if (gerr) g_error_free(gerr);
    return failed(error, where + ": " + msg);
  }
  // Cairo requires a flush before its pixel memory is read directly.
  cairo_surface_flush(surface.get());
  Bitmap img(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by stride in bytes, since cairo may pad them beyond width * 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) img.pixels[std::size_t(y) * width + x] = unpremultiply(row[x]);
  }
  return img;
}

}  // namespace engine
