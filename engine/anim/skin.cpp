#include "engine/anim/skin.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {
// FNV-1a over the name picks a hue; fixed saturation and value keep the figures readable.
Color colorFromName(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Hue in sixths of the circle: a remainder of 90 gives 1.5, so c = 0.495, x = 0.2475, m = 0.405
  // and the colour is (0.6525, 0.9, 0.405).
  float hue = static_cast<float>(h % 360u) / 60.f;
  float s = 0.55f, v = 0.9f;
  float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, 1};
}
}  // namespace

Skin::Skin(std::string name) : name_(std::move(name)), color_(colorFromName(name_)) {}

void Skin::setAttachment(int slot, std::string name, std::string attachment) {
  entries_[slot][std::move(name)] = std::move(attachment);
}

// The pointer refers to the stored string, so a later setAttachment or addSkin for the same slot
// and name changes what it shows.
const std::string* Skin::attachment(int slot, std::string_view name) const {
  auto s = entries_.find(slot);
  if (s == entries_.end()) return nullptr;
  auto a = s->second.find(name);
  return a == s->second.end() ? nullptr : &a->second;
}

std::size_t Skin::size() const {
  std::size_t n = 0;
  for (auto& [slot, names] : entries_) n += names.size();
  return n;
}

void Skin::addSkin(const Skin& other) {
  for (auto& [slot, names] : other.entries_)
    for (auto& [name, attachment] : names) entries_[slot][name] = attachment;
  color_ = other.color_;
  sources_.push_back(other.name_);
}

}  // namespace engine
