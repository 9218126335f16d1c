#include "engine/render/codecs/png_codec.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/codecs/zlib_stream.h"

namespace engine::render {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Refuse images beyond this many pixels: a corrupt header must not make us allocate gigabytes.
constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
std::uint32_t get32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void chunk(std::vector<std::uint8_t>& out, const char type[4], std::span<const std::uint8_t> data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(std::span(out).subspan(start)));
}

std::uint8_t paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

std::optional<Image> failed(std::string* error, std::string msg) {
  if (error) *error = "png: " + std::move(msg);
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  std::vector<std::uint8_t> ihdr;
  put32(ihdr, static_cast<std::uint32_t>(image.width));
  put32(ihdr, static_cast<std::uint32_t>(image.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  chunk(out, "IHDR", ihdr);

  // Every row uses the "up" filter: flat colours and repeated rows turn into zeros that LZ77 packs.
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((stride + 1) * image.height);
  const auto* px = reinterpret_cast<const std::uint8_t*>(image.pixels.data());
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(2);
    const std::uint8_t* row = px + y * stride;
    for (std::size_t i = 0; i < stride; ++i)
      raw.push_back(static_cast<std::uint8_t>(row[i] - (y > 0 ? row[i - stride] : 0)));
  }
  chunk(out, "IDAT", zlibCompress(raw));
  chunk(out, "IEND", {});
  return out;
}

bool writePng(const Image& image, const std::filesystem::path& file, std::string* error) {
  auto bytes = encodePng(image);
  auto tmp = file;
  tmp += ".part";
  {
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

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return failed(error, "not a PNG file");
  std::size_t pos = 8;
  std::uint32_t width = 0, height = 0;
  int channels = 0;
  bool haveHeader = false, ended = false;
  std::vector<std::uint8_t> idat;
  while (pos + 12 <= bytes.size()) {
    std::uint32_t len = get32(&bytes[pos]);
    if (len > bytes.size() - pos - 12) return failed(error, "truncated chunk");
    const std::uint8_t* type = &bytes[pos + 4];
    const std::uint8_t* data = type + 4;
    if (crc32(std::span(type, len + 4)) != get32(data + len)) return failed(error, "chunk checksum mismatch");
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (len != 13) return failed(error, "bad header");
      width = get32(data);
      height = get32(data + 4);
      int depth = data[8], colour = data[9];
      if (depth != 8) return failed(error, "only 8-bit images are read");
      channels = colour == 0 ? 1 : colour == 4 ? 2 : colour == 2 ? 3 : colour == 6 ? 4 : 0;
      if (channels == 0) return failed(error, "unsupported colour type");
      if (data[10] != 0 || data[11] != 0) return failed(error, "unknown compression or filter method");
      if (data[12] != 0) return failed(error, "interlaced images are not read");
      if (width == 0 || height == 0 || std::uint64_t(width) * height > kMaxPixels) return failed(error, "bad size");
      haveHeader = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      idat.insert(idat.end(), data, data + len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
      break;
    } else if (!(type[0] & 0x20)) {
      return failed(error, "unknown critical chunk");
    }
    pos += 12 + len;
  }
  if (!haveHeader) return failed(error, "no header");
  if (!ended) return failed(error, "truncated file");
  const std::size_t stride = std::size_t(width) * channels;
  std::string zerr;
  auto raw = zlibDecompress(idat, (stride + 1) * height, &zerr);
  if (!raw) return failed(error, zerr);
  if (raw->size() != (stride + 1) * height) return failed(error, "image data has the wrong size");

  std::vector<std::uint8_t> cur(stride), prev(stride, 0);
  Image img(static_cast<int>(width), static_cast<int>(height));
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = raw->data() + y * (stride + 1);
    int filter = row[0];
    for (std::size_t i = 0; i < stride; ++i) {
      int a = i >= std::size_t(channels) ? cur[i - channels] : 0, b = prev[i],
          c = i >= std::size_t(channels) ? prev[i - channels] : 0;
      int x = row[1 + i];
      switch (filter) {
        case 0: break;
        case 1: x += a; break;
        case 2: x += b; break;
        case 3: x += (a + b) / 2; break;
        case 4: x += paeth(a, b, c); break;
        default: return failed(error, "bad row filter");
      }
      cur[i] = static_cast<std::uint8_t>(x);
    }
    for (std::uint32_t xPix = 0; xPix < width; ++xPix) {
      const std::uint8_t* s = &cur[xPix * channels];
      Rgba8& d = img.pixels[y * width + xPix];
      if (channels <= 2) d = {s[0], s[0], s[0], channels == 2 ? s[1] : std::uint8_t(255)};
      else d = {s[0], s[1], s[2], channels == 4 ? s[3] : std::uint8_t(255)};
    }
    std::swap(cur, prev);
  }
  return img;
}

std::optional<Image> readPng(const std::filesystem::path& file, std::string* error) {
  std::ifstream f(file, std::ios::binary);
  if (!f) return failed(error, "cannot open " + file.string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return decodePng(bytes, error);
}

}  // namespace engine::render
