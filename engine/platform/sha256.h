#pragma once
// SHA-256 (FIPS 180-4), small and dependency-free: used to hash device identifiers before they
// leave the platform layer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::platform {

class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  Sha256& update(std::string_view bytes);
  Sha256& update(const void* data, std::size_t size);
  // Pads and returns the digest; the object then starts over as if newly made.
  Digest finish();

  static Digest of(std::string_view bytes);
  static std::string hex(const Digest& digest);  // lower-case, 64 characters

 private:
  void compress(const std::uint8_t* block);
  void reset();

  std::array<std::uint32_t, 8> state_{};
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t totalBytes_ = 0;
};

}  // namespace engine::platform
