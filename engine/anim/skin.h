#pragma once
// A skin: which attachment each slot shows, by the attachment name the slot asks for, and the
// colour the stand-in figure is drawn in. Skins compose: adding one skin to another copies its
// entries over (later ones win) and takes its colour.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Skin {
 public:
  // The colour starts as one derived from the name, so different skins look different until art
  // (or an authored colour) exists.
  explicit Skin(std::string name);

  const std::string& name() const { return name_; }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // Names of the skins added into this one, in order (empty for a skin of the data).
  const std::vector<std::string>& sources() const { return sources_; }

  void setAttachment(int slot, std::string name, std::string attachment);
  // Null when the skin does not map `name` for the slot.
  const std::string* attachment(int slot, std::string_view name) const;
  std::size_t size() const;

  void addSkin(const Skin& other);

 private:
  std::string name_;
  Color color_;
  std::vector<std::string> sources_;
  std::map<int, std::map<std::string, std::string, std::less<>>> entries_;
};

}  // namespace engine
