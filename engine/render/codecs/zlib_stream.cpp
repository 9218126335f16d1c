/*
 * Packs bytes into a zlib stream and unpacks such a stream again. zlibCompress sends literals and
 * matches through writeLiteral and writeMatch to a BitWriter, then appends the checksum.
 * zlibDecompress checks the header, lets an Inflater work through the blocks until the one marked
 * last, and compares checksums. An Inflater serves one stream, as its position, bit buffer and
 * error text carry on from block to block.
 */
#include "engine/render/codecs/zlib_stream.h"

#include <array>

namespace engine::render {
namespace {

// A length is coded as a base from this table plus the extra bits counted at the same index below;
// distances work the same way. Index 9 has base 13 and one extra bit, so it covers 13 and 14.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                     33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}

class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void bits(std::uint32_t value, int count) {  // LSB first, as DEFLATE packs data fields
    acc_ |= static_cast<std::uint64_t>(value) << n_;
    n_ += count;
    while (n_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(acc_));
      acc_ >>= 8;
      n_ -= 8;
    }
  }
  void code(std::uint32_t code, int length) {  // Huffman codes go MSB first
    std::uint32_t rev = 0;
    // bits() sends the lowest bit first, so the code is mirrored beforehand: 110 with length 3
    // becomes 011.
    for (int i = 0; i < length; ++i) rev |= ((code >> i) & 1u) << (length - 1 - i);
    bits(rev, length);
  }
  void flush() {
    if (n_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
    acc_ = 0;
    n_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t acc_ = 0;
  int n_ = 0;
};

// The fixed literal/length code of RFC 1951 section 3.2.6.
void writeLiteral(BitWriter& w, int sym) {
  if (sym < 144) w.code(0x30 + sym, 8);
  else if (sym < 256) w.code(0x190 + sym - 144, 9);
  else if (sym < 280) w.code(sym - 256, 7);
  else w.code(0xC0 + sym - 280, 8);
}

// Needs a length of 3 to 258 and a distance of 1 to 32768; smaller values would run the downward
// scans off their tables. Length 14 stops at index 9 (base 13), giving symbol 266 and one extra
// bit holding 1. Distance 6 stops at index 4 (base 5), giving a five-bit code 4 and one extra bit
// holding 1.
void writeMatch(BitWriter& w, int length, int distance) {
  int li = 28;
  while (kLengthBase[li] > length) --li;
  writeLiteral(w, 257 + li);
  if (kLengthExtra[li]) w.bits(length - kLengthBase[li], kLengthExtra[li]);
  int di = 29;
  while (kDistBase[di] > distance) --di;
  w.code(di, 5);
  if (kDistExtra[di]) w.bits(distance - kDistBase[di], kDistExtra[di]);
}

// Inflate after puff.c (Mark Adler): canonical Huffman tables as counts per length and symbols
// in code order, decoded one bit at a time.
struct Huffman {
  std::array<std::uint16_t, 16> count{};
  std::array<std::uint16_t, 320> symbol{};
};

class Inflater {
 public:
  Inflater(std::span<const std::uint8_t> in, std::size_t maxOut) : in_(in), maxOut_(maxOut) {}

  bool run(std::vector<std::uint8_t>& out, std::string& error) {
    out_ = &out;
    int last = 0;
    do {
      if (!need(3)) return fail(error, "truncated block header");
      last = take(1);
      int type = take(2);
      bool ok = type == 0 ? stored() : type == 1 ? fixed() : type == 2 ? dynamic() : false;
      if (!ok) return fail(error, err_ ? err_ : "bad block type");
    } while (!last);
    // A partly used last byte is already counted in pos_, so this is the byte boundary where the
    // checksum begins.
    consumed_ = pos_;
    return true;
  }
  std::size_t consumed() const { return consumed_; }

 private:
  bool fail(std::string& error, const char* what) {
    error = what;
    return false;
  }
  // Loads a byte only when the buffer is short, so after the matching take() fewer than 8 bits are
  // left over. stored() and consumed_ rely on that.
  bool need(int n) {
    while (bitCount_ < n) {
      if (pos_ >= in_.size()) return false;
      bitBuf_ |= static_cast<std::uint32_t>(in_[pos_++]) << bitCount_;
      bitCount_ += 8;
    }
    return true;
  }
  int take(int n) {
    int v = static_cast<int>(bitBuf_ & ((1u << n) - 1));
    bitBuf_ >>= n;
    bitCount_ -= n;
    return v;
  }
  // With n = 0 this reads nothing and sets v to 0, so symbols without extra bits need no special
  // case.
  bool bitsOr(int n, int& v) {
    if (!need(n)) {
      err_ = "truncated data";
      return false;
    }
    v = take(n);
    return true;
  }
  bool put(std::uint8_t b) {
    if (out_->size() >= maxOut_) {
      err_ = "output larger than expected";
      return false;
    }
    out_->push_back(b);
    return true;
  }

  bool stored() {
    // Stored data starts on a byte boundary. The buffer holds only the rest of the current byte,
    // so emptying it is enough to align.
    bitBuf_ = 0;
    bitCount_ = 0;
    if (pos_ + 4 > in_.size()) return (err_ = "truncated stored block", false);
    unsigned len = in_[pos_] | (in_[pos_ + 1] << 8);
    unsigned nlen = in_[pos_ + 2] | (in_[pos_ + 3] << 8);
    pos_ += 4;
    if (len != (~nlen & 0xFFFFu)) return (err_ = "stored block length mismatch", false);
    if (pos_ + len > in_.size()) return (err_ = "truncated stored block", false);
    for (unsigned i = 0; i < len; ++i)
      if (!put(in_[pos_++])) return false;
    return true;
  }

  // Returns false for an over-subscribed or incomplete set (incomplete allowed only for one code).
  static bool build(Huffman& h, const std::uint8_t* lengths, int n) {
    h.count.fill(0);
    for (int s = 0; s < n; ++s) h.count[lengths[s]]++;
    // A set without codes is accepted, as a block of literals alone needs no distance code;
    // decode() then fails if one is asked for.
    if (h.count[0] == n) return true;
    // left is the number of codes still free at the current length. It doubles with each extra
    // bit, and below zero means more codes than that length can hold.
    int left = 1;
    for (int len = 1; len < 16; ++len) {
      left <<= 1;
      left -= h.count[len];
      if (left < 0) return false;
    }
    std::array<std::uint16_t, 16> offs{};
    // offs gives each length its start in symbol, so symbols end up ordered by length and then by
    // value, the order decode() counts in.
    for (int len = 1; len < 15; ++len) offs[len + 1] = offs[len] + h.count[len];
    for (int s = 0; s < n; ++s)
      if (lengths[s] != 0) h.symbol[offs[lengths[s]]++] = static_cast<std::uint16_t>(s);
    return true;
  }

  int decode(const Huffman& h) {
    // first is the lowest code of the current length and index the place of its symbol. In the
    // fixed table literal 0 is 00110000 (48). At 7 bits the code is 24, just past the 24 codes
    // there, so index becomes 24 and first 48; at 8 bits 48 - 48 = 0 picks symbol[24], which is 0.
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      int b;
      if (!bitsOr(1, b)) return -1;
      code |= b;
      int count = h.count[len];
      if (code - count < first) return h.symbol[index + (code - first)];
      index += count;
      first += count;
      first <<= 1;
      code <<= 1;
    }
    err_ = "bad Huffman code";
    return -1;
  }

  bool codes(const Huffman& lit, const Huffman& dist) {
    for (;;) {
      int sym = decode(lit);
      if (sym < 0) return false;
      if (sym < 256) {
        if (!put(static_cast<std::uint8_t>(sym))) return false;
        continue;
      }
      if (sym == 256) return true;
      sym -= 257;
      if (sym >= 29) return (err_ = "bad length code", false);
      int extra;
      if (!bitsOr(kLengthExtra[sym], extra)) return false;
      int len = kLengthBase[sym] + extra;
      int ds = decode(dist);
      if (ds < 0) return false;
      if (ds >= 30) return (err_ = "bad distance code", false);
      if (!bitsOr(kDistExtra[ds], extra)) return false;
      std::size_t d = kDistBase[ds] + extra;
      if (d > out_->size()) return (err_ = "distance before the start", false);
      // Copied byte by byte because the source may overlap the output: distance 1 with length 5
      // repeats the last byte five times.
      for (int i = 0; i < len; ++i)
        if (!put((*out_)[out_->size() - d])) return false;
    }
  }

  bool fixed() {
    static const auto tables = [] {
      std::pair<Huffman, Huffman> t;
      std::uint8_t lengths[288];
      int s = 0;
      for (; s < 144; ++s) lengths[s] = 8;
      for (; s < 256; ++s) lengths[s] = 9;
      for (; s < 280; ++s) lengths[s] = 7;
      for (; s < 288; ++s) lengths[s] = 8;
      build(t.first, lengths, 288);
      for (s = 0; s < 30; ++s) lengths[s] = 5;
      build(t.second, lengths, 30);
      return t;
    }();
    return codes(tables.first, tables.second);
  }

  bool dynamic() {
    static constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int nlen, ndist, ncode;
    if (!bitsOr(5, nlen) || !bitsOr(5, ndist) || !bitsOr(4, ncode)) return false;
    nlen += 257;
    ndist += 1;
    ncode += 4;
    // The 5-bit fields can reach 288 and 32. With this limit at most 316 lengths are stored, which
    // fits the array of 320.
    if (nlen > 286 || ndist > 30) return (err_ = "bad code counts", false);
    std::uint8_t lengths[320] = {};
    for (int i = 0; i < ncode; ++i) {
      int v;
      if (!bitsOr(3, v)) return false;
      lengths[kOrder[i]] = static_cast<std::uint8_t>(v);
    }
    Huffman lencode, distcode;
    if (!build(lencode, lengths, 19)) return (err_ = "bad code lengths code", false);
    int index = 0;
    std::fill(std::begin(lengths), std::end(lengths), 0);
    // Literal and distance lengths form one sequence, so a repeat may run from the first group
    // into the second; they are split only afterwards.
    while (index < nlen + ndist) {
      int sym = decode(lencode);
      if (sym < 0) return false;
      if (sym < 16) {
        lengths[index++] = static_cast<std::uint8_t>(sym);
        continue;
      }
      int len = 0, rep;
      if (sym == 16) {
        if (index == 0) return (err_ = "repeat with no previous length", false);
        len = lengths[index - 1];
        if (!bitsOr(2, rep)) return false;
        rep += 3;
      } else if (sym == 17) {
        if (!bitsOr(3, rep)) return false;
        rep += 3;
      } else {
        if (!bitsOr(7, rep)) return false;
        rep += 11;
      }
      if (index + rep > nlen + ndist) return (err_ = "too many code lengths", false);
      while (rep--) lengths[index++] = static_cast<std::uint8_t>(len);
    }
    if (lengths[256] == 0) return (err_ = "no end-of-block code", false);
    if (!build(lencode, lengths, nlen) || !build(distcode, lengths + nlen, ndist))
      return (err_ = "bad literal or distance code", false);
    return codes(lencode, distcode);
  }

  std::span<const std::uint8_t> in_;
  std::size_t maxOut_;
  std::vector<std::uint8_t>* out_ = nullptr;
  std::size_t pos_ = 0, consumed_ = 0;
  std::uint32_t bitBuf_ = 0;
  int bitCount_ = 0;
  const char* err_ = nullptr;
};

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t crc) {
  static const auto table = makeCrcTable();
  // Inverting on entry and exit lets a returned value be passed back in as crc to continue over
  // the next chunk.
  crc = ~crc;
  for (auto b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t adler32(std::span<const std::uint8_t> data, std::uint32_t adler) {
  // From the default start, a is 1 plus the sum of the bytes and b the sum of the running a
  // values, so empty data gives 1. The single byte 97 gives a = b = 98, hence 0x00620062.
  std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
  for (auto v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out{0x78, 0x01};  // deflate, 32K window, fastest level
  BitWriter w(out);
  w.bits(1, 1);  // one final block
  w.bits(1, 2);  // fixed Huffman codes
  // Greedy LZ77 over a hash of three bytes; chains are short because screenshots are mostly
  // long runs and repeated rows.
  constexpr int kHashBits = 15, kWindow = 32768, kMaxChain = 32, kMaxLen = 258;
  // head holds the latest position for each hash, and prev links a position to the one before it
  // with the same hash.
  std::vector<int> head(1 << kHashBits, -1), prev(data.size(), -1);
  auto hash = [&](std::size_t i) {
    return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & ((1 << kHashBits) - 1);
  };
  auto insert = [&](std::size_t i) {
    if (i + 2 >= data.size()) return;
    int h = hash(i);
    prev[i] = head[h];
    head[h] = static_cast<int>(i);
  };
  std::size_t i = 0;
  while (i < data.size()) {
    int bestLen = 0, bestDist = 0;
    if (i + 2 < data.size()) {
      // Looked up before position i is inserted, so the distance is at least 1. Different bytes
      // can share a hash, so candidates are compared from their first byte.
      int cand = head[hash(i)];
      for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain, cand = prev[cand]) {
        int dist = static_cast<int>(i) - cand;
        if (dist > kWindow) break;
        int maxLen = static_cast<int>(std::min<std::size_t>(kMaxLen, data.size() - i));
        int len = 0;
        while (len < maxLen && data[cand + len] == data[i + len]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestDist = dist;
          if (len == maxLen) break;
        }
      }
    }
    if (bestLen >= 3) {
      writeMatch(w, bestLen, bestDist);
      // Positions inside the match are entered too, so later data can refer to them. For six equal
      // bytes, one literal is written, then a match of length 5 at distance 1.
      for (int k = 0; k < bestLen; ++k) insert(i + k);
      i += bestLen;
    } else {
      writeLiteral(w, data[i]);
      insert(i);
      ++i;
    }
  }
  writeLiteral(w, 256);
  w.flush();
  std::uint32_t a = adler32(data);
  // The checksum goes out highest byte first, unlike the bit stream. Empty input gives the bytes
  // 78 01 03 00 00 00 00 01.
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(a >> s));
  return out;
}

std::optional<std::vector<std::uint8_t>> zlibDecompress(std::span<const std::uint8_t> data, std::size_t maxOutput,
                                                        std::string* error) {
  std::string err;
  auto failWith = [&](std::string m) -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = std::move(m);
    return std::nullopt;
  };
  if (data.size() < 6) return failWith("zlib stream too short");
  // The low four bits must name deflate, and the two bytes read as one number must divide by 31:
  // 0x7801 is 30721 = 31 * 991.
  if ((data[0] & 0x0F) != 8 || ((data[0] << 8) | data[1]) % 31 != 0) return failWith("not a zlib stream");
  if (data[1] & 0x20) return failWith("zlib preset dictionary not supported");
  std::vector<std::uint8_t> out;
  Inflater inf(data.subspan(2), maxOutput);
  if (!inf.run(out, err)) return failWith("deflate: " + err);
  // consumed() counts from after the header. Bytes beyond the checksum are ignored.
  std::size_t end = 2 + inf.consumed();
  if (end + 4 > data.size()) return failWith("zlib checksum missing");
  std::uint32_t want = (std::uint32_t(data[end]) << 24) | (data[end + 1] << 16) | (data[end + 2] << 8) | data[end + 3];
  if (want != adler32(out)) return failWith("zlib checksum mismatch");
  return out;
}

}  // namespace engine::render
