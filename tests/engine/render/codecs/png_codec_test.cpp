/*
 * Tests the PNG codec in memory and through files. Generated bitmaps go through the encoder and
 * back, a fixed byte stream checks the decoder independently of the encoder, and damaged inputs
 * must fail with a message. The generated images are deterministic, so a failing row can be
 * reproduced from its size and kind.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <random>

#include "engine/render/codecs/png_codec.h"
#include "support/engine_fixture.h"

namespace {

using engine::Bitmap;
using engine::Rgba8;

std::vector<std::uint8_t> fromHex(const std::string& hex) {
  std::vector<std::uint8_t> out;
  // Two digits make one byte; the i + 1 bound drops an unpaired last digit.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

Bitmap patterned(int w, int h, int kind) {
  Bitmap img(w, h);
  // The fixed seed makes the noise identical on each run.
  std::mt19937 rng(42 + kind);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba8 p;
      switch (kind) {
        case 0: p = {12, 34, 56, 255}; break;                                               // flat
        // The casts wrap modulo 256: at x = 52 the red value 260 becomes 4.
        case 1: p = {std::uint8_t(x * 5), std::uint8_t(y * 3), std::uint8_t(x ^ y), 200}; break;  // gradient
        // Braced initialisers are evaluated left to right, so the four draws fill the channels in
        // a fixed order.
        default: p = {std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng())};  // noise
      }
      img.at(x, y) = p;
    }
  return img;
}

TEST(PngCodec, EncodedImagesDecodeToTheSamePixels) {
  struct Row {
    int w, h, kind;
  };
  for (Row r : {Row{1, 1, 0}, Row{3, 2, 2}, Row{64, 40, 1}, Row{300, 5, 0}, Row{97, 61, 2}, Row{720, 16, 1}}) {
    SCOPED_TRACE(testing::Message() << r.w << "x" << r.h << " kind " << r.kind);
    Bitmap img = patterned(r.w, r.h, r.kind);
    auto bytes = engine::encodePng(img);
    std::string err;
    auto back = engine::decodePng(bytes, &err);
    // Stops here on failure, since the lines below dereference the result.
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->width, r.w);
    EXPECT_EQ(back->height, r.h);
    EXPECT_TRUE(back->pixels == img.pixels);
  }
  // Flat screenshots must stay small (3.7 MB of pixels).
  EXPECT_LT(engine::encodePng(patterned(720, 1280, 0)).size(), 30000u);
}

TEST(PngCodec, ReadsAFileFromAnotherEncoder) {
  // 16x8 RGBA, rows filtered none/sub/up/average/paeth in turn, a dynamic-Huffman zlib stream
  // and an ancillary text chunk: written by Python's zlib, not by our encoder.
  auto bytes = fromHex(
      "89504e470d0a1a0a0000000d4948445200000010000000080806000000f0767f970000001674455874436f6d6d656e74006d6164652065"
      "6c736577686572654db6d1a6000001124944415478da95d1b16a02511085e1a309b84d640908096c31b045608be016012185567682859d"
      "206267e71becbd7d0a1f618af4f10102b14b2b7902eb5436a96ffea44a15b038cc575de6cc95a4904bc9481f8f9853b2c41b66205becc"
      "c1dd9e303f3484eb82553cad51189a439d76d1e90ac1365dd46d6c3052e71856b3cc0433cc6133cc373bcc26b5d68a45696779b2cbf56"
      "96f76296dfe2021b2ef11daef03daef1031ee057fc162fd9a0112b49dd28f57081d942c53f9effb173032f83f938f57d9d46fe14a6fe92"
      "96fe9136fe1582dfa4ad3f26f745d8794c7b7f4e077f0f47ff4c27bf4a2ded7f7ea1e2301587a9e2b96eff56302a18158c0ac6aa56e20a"
      "d7788087788c277886a9602bbc6ebe01815872543e7b74110000000049454e44ae426082");
  std::string err;
  auto img = engine::decodePng(bytes, &err);
  ASSERT_TRUE(img) << err;
  ASSERT_EQ(img->width, 16);
  ASSERT_EQ(img->height, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // At x = 15, y = 5 this gives red 240, green 160, blue 525 & 255 = 13, and alpha 255 because
      // 20 % 3 is 2.
      Rgba8 want{std::uint8_t((x * 16) & 255), std::uint8_t((y * 32) & 255), std::uint8_t((x * y * 7) & 255),
                 std::uint8_t((x + y) % 3 ? 255 : 128)};
      ASSERT_EQ(img->at(x, y), want) << x << "," << y;
    }
}

TEST(PngCodec, MalformedInputIsRefusedWithAReason) {
  auto good = engine::encodePng(patterned(8, 8, 2));
  auto flipped = good;
  flipped[40] ^= 0xFF;  // inside IHDR/IDAT: the chunk checksum no longer matches
  auto hugeHeader = good;
  // Claim 60000 x 60000 pixels (and fix the checksum) so only the size check can refuse it.
  for (int i : {16, 20}) {
    // Width starts at byte 16 and height at byte 20, both big-endian; 0x0000EA60 is 60000.
    hugeHeader[i] = 0;
    hugeHeader[i + 1] = 0;
    hugeHeader[i + 2] = 0xEA;
    hugeHeader[i + 3] = 0x60;
  }
  // A chunk checksum covers the type and the data but not the length: 4 + 13 bytes from offset 12
  // for IHDR.
  std::uint32_t crc = static_cast<std::uint32_t>(::crc32(0, hugeHeader.data() + 12, 17));
  // Stored most significant byte first in bytes 29 to 32, right after the 13 header bytes.
  for (int k = 0; k < 4; ++k) hugeHeader[29 + k] = std::uint8_t(crc >> (24 - 8 * k));
  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Row> rows = {{"empty", {}},
                           {"not a png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
                           {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
                           {"bad checksum", flipped},
                           {"huge size", hugeHeader}};
  for (auto& r : rows) {
    std::string err;
    EXPECT_FALSE(engine::decodePng(r.bytes, &err)) << r.name;
    // The reason has to be filled in as well, not just an empty result returned.
    EXPECT_FALSE(err.empty()) << r.name;
  }
}

TEST(PngCodec, WritesAndReadsFiles) {
  testing_support::TempDir dir;
  Bitmap img = patterned(20, 10, 1);
  std::string err;
  ASSERT_TRUE(engine::writePng(img, dir.path() / "a.png", &err)) << err;
  auto back = engine::readPng(dir.path() / "a.png", &err);
  ASSERT_TRUE(back) << err;
  EXPECT_TRUE(back->pixels == img.pixels);
  // The parent directory does not exist, and writing must report that as a failure instead of
  // creating it.
  EXPECT_FALSE(engine::writePng(img, dir.path() / "missing" / "a.png", &err));
  EXPECT_FALSE(engine::readPng(dir.path() / "nothing.png", &err));
}

}  // namespace
