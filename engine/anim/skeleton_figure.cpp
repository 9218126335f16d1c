#include "engine/anim/skeleton_figure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/skeleton_data.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {
constexpr float kTwoPi = 6.2831853f;
// Peak angle, reached a quarter and three quarters of the way through the cycle, in opposite
// directions.
constexpr float kLimbSwingDegrees = 25.f;

// The shade changes only the colour channels and leaves alpha alone, so light and dark shapes of
// one pose fade together. The clamp matters for shades above 1: 0.9 * 1 * 1.15 is 1.035 and
// becomes 1.
Color tinted(Color skin, Color tint, float shade) {
  return {clamp01(skin.r * tint.r * shade), clamp01(skin.g * tint.g * shade), clamp01(skin.b * tint.b * shade),
          clamp01(skin.a * tint.a)};
}

// A box with each corner scaled (a negative scale mirrors it), kept with a positive size.
Rect scaled(Rect b, float sx, float sy) {
  // With sx = -1, a box from x = 1 to 3 gives x0 = -1 and x1 = -3; the smaller edge and the
  // absolute difference make it x = -3, width 2.
  float x0 = b.x * sx, x1 = (b.x + b.width) * sx, y0 = b.y * sy, y1 = (b.y + b.height) * sy;
  return {std::fmin(x0, x1), std::fmin(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// A limb as a quad from `from`, `length` long, turned `degrees` from straight down.
std::vector<Vec2> limb(Vec2 from, float length, float width, float degrees) {
  Vec2 down = rotate({0, -length}, degrees);
  Vec2 side = rotate({width / 2, 0}, degrees);
  // The corners run around the outline, so the quad does not cross itself. Straight down from the
  // origin with length 2 and width 1 they are (-0.5, 0), (0.5, 0), (0.5, -2), (-0.5, -2).
  return {from - side, from + side, from + down + side, from + down - side};
}


// The number in a skin's name ("Boss12/Boss" -> 12), which picks a hat; -1 when it has none.
int skinNumber(const std::string& skin) {
  std::size_t i = skin.find_first_of("0123456789");
  if (i == std::string::npos) return -1;
  int n = 0;
  // Only the first run of digits counts. The bound keeps long runs from overflowing: n is below
  // 100000 whenever a digit is added, so the result is at most 999999.
  for (; i < skin.size() && skin[i] >= '0' && skin[i] <= '9' && n < 100000; ++i) n = n * 10 + (skin[i] - '0');
  return n;
}

using Shape = FigureShape;
using K = FigureShape::Kind;
Shape ellipse(Vec2 c, float rx, float ry, Color col) { return {K::Ellipse, {c.x - rx, c.y - ry, 2 * rx, 2 * ry}, {}, col}; }
Shape polygon(std::vector<Vec2> p, Color col) { return {K::Polygon, {}, std::move(p), col}; }

// Headwear by skin number, so skins of similar colours still differ: none, a cap, a helmet with
// a crest, a pointed hood, a crown, a headband.
void hat(std::vector<Shape>& out, int number, Vec2 head, float r, Color main, Color trim) {
  float top = head.y + r;
  if (number < 0) number = 0;
  // The choice repeats every six numbers: 8 gives the helmet, while 12 and a name without a number
  // both give the short hair.
  switch (number % 6) {
    case 1:  // cap with a peak toward the facing side
      out.push_back(polygon({{head.x - r, top - 0.35f * r}, {head.x + 1.5f * r, top - 0.35f * r},
                             {head.x + r, top - 0.1f * r}, {head.x - r, top - 0.1f * r}}, trim));
      // Pushed after the peak, so the dome hides the peak's inner part and the front end sticks
      // out.
      out.push_back(ellipse({head.x, top - 0.2f * r}, r * 1.02f, 0.6f * r, main));
      break;
    case 2:  // helmet and crest
      out.push_back(ellipse({head.x, top - 0.25f * r}, r * 1.1f, 0.75f * r, main));
      out.push_back(polygon({{head.x - 0.15f * r, top + 0.4f * r}, {head.x + 0.15f * r, top + 0.4f * r},
                             {head.x + 0.5f * r, top - 0.1f * r}, {head.x - 0.5f * r, top - 0.1f * r}}, trim));
      break;
    case 3:  // pointed hood
      out.push_back(polygon({{head.x - 1.1f * r, top - 0.7f * r}, {head.x + 1.1f * r, top - 0.7f * r},
                             {head.x - 0.3f * r, top + 1.1f * r}}, main));
      break;
    case 4:  // crown
      // The crown is gold whatever the skin's colours; only main's alpha carries over, so it still
      // fades with the figure. The short hair below works the same way.
      out.push_back(polygon({{head.x - 0.8f * r, top - 0.3f * r}, {head.x + 0.8f * r, top - 0.3f * r},
                             {head.x + 0.9f * r, top + 0.55f * r}, {head.x + 0.45f * r, top + 0.15f * r},
                             {head.x, top + 0.65f * r}, {head.x - 0.45f * r, top + 0.15f * r},
                             {head.x - 0.9f * r, top + 0.55f * r}}, Color(1.f, 0.82f, 0.25f, main.a)));
      break;
    case 5:  // headband with a knot
      out.push_back(polygon({{head.x - 1.02f * r, top - 0.55f * r}, {head.x + 1.02f * r, top - 0.55f * r},
                             {head.x + 1.02f * r, top - 0.25f * r}, {head.x - 1.02f * r, top - 0.25f * r}}, main));
      out.push_back(polygon({{head.x - r, top - 0.4f * r}, {head.x - 1.7f * r, top - 0.1f * r},
                             {head.x - 1.6f * r, top - 0.8f * r}}, trim));
      break;
    default:  // short hair
      out.push_back(ellipse({head.x - 0.15f * r, top - 0.35f * r}, r * 1.02f, 0.6f * r, Color(0.4f, 0.24f, 0.13f, main.a)));
      break;
  }
}

}  // namespace

std::vector<FigureShape> skeletonFigure(const SkeletonPose& pose) {
  std::vector<FigureShape> shapes;
  if (!pose.valid || pose.pictured || pose.color.a <= 0) return shapes;
  // pose() leaves out empty tracks, so front() is the lowest-numbered one playing. Without tracks
  // the phase is 0 and the figure stands still.
  float phase = pose.tracks.empty() ? 0.f : pose.tracks.front().normalizedTime * kTwoPi;
  float w = pose.size.x, h = pose.size.y;
  // Two rises per cycle against one limb swing. At normalized time 0.125 the phase is pi/4, so the
  // bob is at its peak of 0.02 * h while the swing is 25 * 0.707, about 17.7 degrees.
  float bob = 0.02f * h * std::sin(2 * phase);
  float swing = kLimbSwingDegrees * std::sin(phase);
  Color body = tinted(pose.skinColor, pose.color, 1.f);
  Color dark = tinted(pose.skinColor, pose.color, 0.7f);
  Color light = tinted(pose.skinColor, pose.color, 1.15f);
  // People have skin-toned faces; the skin colour dresses them.
  Color flesh = tinted({0.96f, 0.8f, 0.67f, 1}, pose.color, 1.f);
  Color fleshDark = tinted({0.96f, 0.8f, 0.67f, 1}, pose.color, 0.75f);
  Color hair = tinted({0.45f, 0.25f, 0.14f, 1}, pose.color, 1.f);
  Color eye = tinted({0.15f, 0.1f, 0.08f, 1}, pose.color, 1.f);

  // A figure name that matches none of these tests falls through to the person in the last branch.
  if (pose.figure == "box") {
    // A chest or a gift: a box, its lid (lifting as the animation plays) and a band.
    float lift = pose.tracks.empty() ? 0.f : 0.15f * h * std::max(0.f, std::sin(phase / 2));
    shapes.push_back({K::Capsule, {-0.5f * w, 0, w, 0.72f * h}, {}, dark});
    shapes.push_back({K::Capsule, {-0.46f * w, 0.04f * h, 0.92f * w, 0.62f * h}, {}, body});
    shapes.push_back({K::Capsule, {-0.52f * w, 0.66f * h + lift, 1.04f * w, 0.34f * h}, {}, light});
    // The band grows by the same lift as the lid, so its top stays 0.02 * h below the lid's. The
    // lift follows half a sine wave: closed at both ends of the animation, 0.15 * h up in the
    // middle.
    shapes.push_back({K::Capsule, {-0.08f * w, 0.02f * h, 0.16f * w, 0.96f * h + lift}, {}, tinted({1.f, 0.85f, 0.3f, 1}, pose.color, 1)});
  } else if (pose.figure == "creature") {
    // A four-legged pet or beast: round body, head ahead, an eye on the facing side.
    Vec2 c{0, 0.45f * h + bob};
    // The left and right pairs swing in opposite directions. The legs come before the body so that
    // it covers their tops.
    for (float x : {-0.3f, -0.12f, 0.12f, 0.3f})
      shapes.push_back(polygon(limb({x * w, c.y}, 0.42f * h, 0.12f * w, (x < 0 ? 1 : -1) * swing), dark));
    shapes.push_back(ellipse(c, 0.42f * w, 0.28f * h, body));
    Vec2 head{0.38f * w, 0.72f * h + bob};
    shapes.push_back(ellipse(head, 0.2f * w, 0.2f * h, light));
    shapes.push_back(ellipse({head.x + 0.08f * w, head.y + 0.04f * h}, 0.04f * w, 0.04f * h, tinted({0.1f, 0.1f, 0.12f, 1}, pose.color, 1)));
  } else if (pose.figure == "dress") {
    // A girl in a long dress with long hair: no swinging legs under the skirt.
    Vec2 waist{0, 0.58f * h + bob};
    // Legs and hem ignore the bob, so the feet stay on y = 0 while the waist and everything above
    // it rise and fall. The skirt starts at 0.08 * h and overlaps the tops of the legs, which end
    // at 0.12 * h.
    shapes.push_back(polygon(limb({-0.08f * w, 0.12f * h}, 0.12f * h, 0.12f * w, 0), fleshDark));
    shapes.push_back(polygon(limb({0.08f * w, 0.12f * h}, 0.12f * h, 0.12f * w, 0), fleshDark));
    shapes.push_back(polygon({{-0.46f * w, 0.08f * h}, {0.46f * w, 0.08f * h}, {0.16f * w, waist.y}, {-0.16f * w, waist.y}}, body));
    shapes.push_back({K::Capsule, {-0.17f * w, waist.y - 0.04f * h, 0.34f * w, 0.2f * h}, {}, light});
    // The arm swings half as far as a person's limbs, between 7.5 and 32.5 degrees.
    shapes.push_back(polygon(limb({0.12f * w, 0.72f * h + bob}, 0.24f * h, 0.1f * w, 20.f - swing / 2), flesh));
    float r = 0.12f * h;
    Vec2 head{0, 0.85f * h + bob};
    // The head is layered by push order: long hair, crown, face, then fringe and eye. Moving the
    // face earlier would let the long hair cover it.
    shapes.push_back(ellipse({head.x - 0.25f * r, head.y - 0.6f * r}, 1.15f * r, 1.6f * r, hair));  // long hair behind
    shapes.push_back(polygon({{head.x - 0.75f * r, head.y + 0.85f * r}, {head.x + 0.75f * r, head.y + 0.85f * r},
                              {head.x + 0.85f * r, head.y + 1.5f * r}, {head.x + 0.4f * r, head.y + 1.15f * r},
                              {head.x, head.y + 1.6f * r}, {head.x - 0.4f * r, head.y + 1.15f * r},
                              {head.x - 0.85f * r, head.y + 1.5f * r}}, tinted({1.f, 0.82f, 0.25f, 1}, pose.color, 1)));
    shapes.push_back(ellipse(head, r, r, flesh));
    shapes.push_back(ellipse({head.x - 0.2f * r, head.y + 0.72f * r}, 0.85f * r, 0.32f * r, hair));  // fringe
    shapes.push_back(ellipse({head.x + 0.45f * r, head.y + 0.15f * r}, 0.12f * r, 0.16f * r, eye));
    float n = 0.3f * r;
    shapes.push_back(ellipse({head.x + r, head.y}, n, n, fleshDark));
  } else {
    Vec2 hip{0, 0.32f * h + bob}, shoulder{0.05f * w, 0.62f * h + bob};
    float limbWidth = 0.16f * w;
    // The legs are as long as the hip is high without the bob, so they reach y = 0 when hanging
    // straight. Opposite signs make them stride.
    shapes.push_back(polygon(limb(hip, 0.32f * h, limbWidth, swing), dark));
    shapes.push_back(polygon(limb(hip, 0.32f * h, limbWidth, -swing), dark));
    shapes.push_back({K::Capsule, {-0.22f * w, 0.28f * h + bob, 0.44f * w, 0.42f * h}, {}, body});
    shapes.push_back({K::Capsule, {-0.23f * w, 0.42f * h + bob, 0.46f * w, 0.06f * h}, {}, dark});  // belt
    // Subtracting the swing sets the arm against the first leg; it moves between 5 and 55 degrees.
    shapes.push_back(polygon(limb(shoulder, 0.28f * h, limbWidth, 30.f - swing), dark));
    float r = 0.13f * h;
    Vec2 head{0, 0.84f * h + bob};
    // Headwear goes in before the face, which then covers its lower part and leaves the rest
    // showing around the head.
    hat(shapes, skinNumber(pose.skin), head, r, light, dark);
    shapes.push_back(ellipse(head, r, r, flesh));
    shapes.push_back(ellipse({head.x + 0.45f * r, head.y + 0.15f * r}, 0.12f * r, 0.16f * r, eye));
    // The nose sits on the +x side; the facing below mirrors it.
    float n = 0.3f * r;
    shapes.push_back(ellipse({head.x + r, head.y}, n, n, fleshDark));
  }

  // Scale and facing come last, so the code above can lay everything out facing +x. Each shape
  // uses either its points or its rect; scaling the unused one has no effect.
  for (auto& s : shapes) {
    for (auto& p : s.points) p = {p.x * pose.scaleX, p.y * pose.scaleY};
    s.rect = scaled(s.rect, pose.scaleX, pose.scaleY);
  }
  return shapes;
}

std::vector<FigurePicture> skeletonPictures(const SkeletonPose& pose) {
  std::vector<FigurePicture> out;
  if (!pose.valid || !pose.pictured || pose.color.a <= 0) return out;
  float phase = 0, amount = 1;
  if (!pose.tracks.empty()) {
    phase = pose.tracks.front().normalizedTime * kTwoPi;
    amount = pose.tracks.front().swing;
  }
  // The same step as the stand-in's: two bobs per cycle, limbs swinging once.
  float bob = 0.02f * pose.size.y * std::sin(2 * phase) * amount;
  // The body slot may stand anywhere in the order, so its colour is looked up before any part is
  // placed. It stays white when there is no such slot.
  Color root = Color::white();
  for (const auto& slot : pose.slots)
    if (slot.name == "body") root = slot.color;
  Affine2 scale;
  scale.a = pose.scaleX;
  scale.d = pose.scaleY;
  for (const SkeletonPose::Slot& slot : pose.slots) {
    if (!slot.part) continue;
    // The body is not multiplied by its own colour twice. With the body at alpha 0.5 and an arm at
    // 1, both come out at 0.5.
    Color c = multiply(multiply(slot.color, pose.color), slot.name == "body" ? Color::white() : root);
    if (c.a <= 0) continue;
    const SkeletonPart& part = *slot.part;
    // Degrees to radians: a part swing of 20 with an animation swing of 0.5 gives 10 degrees,
    // about 0.175, at a quarter of the cycle.
    float radians = part.swing * amount * std::sin(phase) * kTwoPi / 360.f;
    float cs = std::cos(radians), sn = std::sin(radians);
    // Turn about the pivot: p' = R (p - pivot) + pivot, raised by the bob.
    Affine2 turn;
    turn.a = cs, turn.b = sn, turn.c = -sn, turn.d = cs;
    // The translation keeps the pivot fixed. For pivot (1, 0) and a quarter turn, the rotation
    // sends it to (0, 1) and the offset (1, -1) brings it back.
    turn.tx = part.pivot.x - (cs * part.pivot.x - sn * part.pivot.y);
    turn.ty = part.pivot.y - (sn * part.pivot.x + cs * part.pivot.y) + (part.bob ? bob : 0);
    // The turn applies first, then the scale, so bob and pivot stay in unscaled skeleton units and
    // a mirrored skeleton swings mirrored too.
    out.push_back({slot.name, part.path.string(), part.box, scale * turn, c});
  }
  return out;
}

Rect figureBox(Vec2 size, float scaleX, float scaleY) {
  // A size of 2 by 4 with scaleX -1.5 and scaleY 1 gives x = -1.5, width 3, height 4.
  return scaled({-size.x / 2, 0, size.x, size.y}, scaleX, scaleY);
}

void drawSkeletonFigure(DrawList& list, const Affine2& toScreen, const SkeletonPose& pose, Color tint) {
  if (pose.pictured) {
    for (const FigurePicture& p : skeletonPictures(pose)) {
      Color c = multiply(p.color, tint);
      if (c.a > 0) list.image(toScreen * p.place, p.box, p.file, c);
    }
    return;
  }
  for (const FigureShape& s : skeletonFigure(pose)) {
    Color c = multiply(s.color, tint);
    if (c.a <= 0) continue;
    switch (s.kind) {
      case FigureShape::Kind::Ellipse: list.ellipse(toScreen, s.rect, c); break;
      case FigureShape::Kind::Capsule: list.capsule(toScreen, s.rect, c); break;
      case FigureShape::Kind::Polygon: list.polygon(toScreen, s.points, c); break;
    }
  }
}

}  // namespace engine
