/*
 * Turns bitmaps into PNG bytes or files and back. writePng encodes in memory before it touches the
 * disk, and readPng loads the whole file and hands it to decodePng, so the encoding and decoding
 * calls to libpng sit in the two memory functions. Failure shows as an empty vector, false or
 * nullopt.
 */
#include "engine/render/codecs/png_codec.h"

#include <png.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Refuse images beyond this many pixels: a corrupt header must not make us allocate gigabytes.
constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

std::optional<Bitmap> failed(std::string* error, std::string msg) {
  if (error) *error = "png: " + std::move(msg);
  return std::nullopt;
}

// A png_image that is always freed, whatever path leaves the function.
struct PngImage {
  png_image image{};
  // libpng rejects a png_image whose version field does not match, so it is filled in before any
  // call.
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
  // A copy would free the same libpng state twice.
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

static_assert(sizeof(Rgba8) == 4, "Bitmap pixels are handed to libpng as packed RGBA bytes");

}  // namespace

std::vector<std::uint8_t> encodePng(const Bitmap& image) {
  if (image.empty()) return {};
  PngImage png;
  png.image.width = static_cast<png_uint_32>(image.width);
  png.image.height = static_cast<png_uint_32>(image.height);
  png.image.format = PNG_FORMAT_RGBA;
  // The first call has no buffer and only reports the size needed; the second writes into a vector
  // of that size. Row stride 0 means tightly packed rows, which is how Bitmap stores them.
  png_alloc_size_t size = 0;
  const void* pixels = image.pixels.data();
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, pixels, 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, pixels, 0, nullptr)) return {};
  out.resize(size);
  return out;
}

bool writePng(const Bitmap& image, const std::filesystem::path& file, std::string* error) {
  auto bytes = encodePng(image);
  if (bytes.empty()) {
    if (error) *error = "png: cannot encode a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " image";
    return false;
  }
  auto tmp = file;
  tmp += ".part";
  {
    // The inner block closes the stream before the rename, and the target keeps its old content
    // until then.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      if (error) *error = "cannot write " + tmp.string();
      return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      if (error) *error = "cannot write " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::optional<Bitmap> decodePng(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return failed(error, "not a PNG file");
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) return failed(error, png.image.message);
  // The product is taken in 64 bits, as 65536 x 65536 would wrap to 0 in 32. Passing the limit
  // also means that each side fits an int and the pixel buffer stays within 256 MiB.
  if (png.image.width == 0 || png.image.height == 0 ||
      std::uint64_t(png.image.width) * png.image.height > kMaxPixels)
    return failed(error, "bad size");
  png.image.format = PNG_FORMAT_RGBA;
  Bitmap img(static_cast<int>(png.image.width), static_cast<int>(png.image.height));
  if (!png_image_finish_read(&png.image, nullptr, img.pixels.data(), 0, nullptr)) return failed(error, png.image.message);
  return img;
}

std::optional<Bitmap> readPng(const std::filesystem::path& file, std::string* error) {
  std::ifstream f(file, std::ios::binary);
  if (!f) return failed(error, "cannot open " + file.string());
  // The extra parentheses keep this line from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return decodePng(bytes, error);
}

}  // namespace engine
