#pragma once
// What a drawer needs to show a skeleton, as plain values: until art exists a skeleton is drawn as
// a simple figure in its skin's colour, tinted by the skeleton's colour, mirrored by its facing,
// with the current animation's name and progress as the pose hint.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct SkeletonPart;

struct SkeletonPose {
  struct Track {
    int index = 0;
    std::string animation;  // empty: the track fades to nothing
    float normalizedTime = 0;
    bool loop = false;
    std::string mixingFrom;  // the animation fading out under it, if any
    float mixingFromWeight = 0;  // 1 at the start of the fade, 0 at its end
    float swing = 1;  // the animation's share of the parts' swing
  };
  struct Slot {
    std::string name;
    std::string attachment;  // empty: the slot shows nothing
    Color color;
    const SkeletonPart* part = nullptr;  // the attachment's picture (owned by the skeleton data)
  };

  bool valid = false;  // false: no skeleton data; draw nothing
  bool ui = false;     // drawn by the UI canvas rather than the scene renderer
  std::string skeleton;
  std::string skin;  // empty: no skin
  Color skinColor;
  Color color;  // the skeleton's tint; its alpha fades the whole figure
  float scaleX = 1, scaleY = 1;  // the skeleton's own scale (x is the facing)
  Vec2 size{1, 2};  // the figure's size in skeleton units
  std::string figure = "person";  // the stand-in's build: person, dress, box or creature
  bool pictured = false;  // the data has parts: drawn from the slots' pictures, not the stand-in
  int sortingLayer = 0;  // index in the project's sorting layers
  int sortingOrder = 0;
  std::vector<Track> tracks;  // tracks that play something, lowest index first
  std::vector<Slot> slots;
};

}  // namespace engine
