/*
 * Each property struct pairs a stateless getter and setter with its Target and Value types, and
 * one macro wraps such a struct in two static templates that forward to detail::Sink. SubscribeTo
 * functions return the Disposable of the subscription, while DoTo functions return an observable
 * of the same value type for further chaining. A further property needs a struct and one macro
 * use, placed before the macro is undefined at the end.
 */
#pragma once
// Property sinks onto UI graphics and canvas groups: a canvas group's alpha, an image's colour,
// its alpha alone (red, green and blue kept) and its fill amount, each as SubscribeToP and DoToP
// with the callback forms of property_sink.h. Values are written as they come (alpha 1.3 and fill
// -0.2 reach the engine unchanged).
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tween/property_sink.h"

namespace Forgeline::UniTween {

namespace detail {
struct CanvasGroupAlphaProperty {
  using Target = engine::CanvasGroup;
  using Value = float;
  static float get(Target& t) { return t.getAlpha(); }
  static void set(Target& t, float v) { t.setAlpha(v); }
};
// Replaces the whole colour, alpha included, so on an image that also has a fade running,
// whichever sink writes last decides the alpha.
struct ImageColorProperty {
  using Target = engine::Image;
  using Value = engine::Color;
  static engine::Color get(Target& t) { return t.getColor(); }
  static void set(Target& t, engine::Color v) { t.setColor(v); }
};
struct ImageAlphaProperty {
  using Target = engine::Image;
  using Value = float;
  static float get(Target& t) { return t.getColor().a; }
  // Reads the colour afresh at each write, so red, green and blue set by others between two values
  // survive. Colour (1, 0.5, 0, 1) with v = 0.25 becomes (1, 0.5, 0, 0.25).
  static void set(Target& t, float v) { t.setColor(t.getColor().withAlpha(v)); }
};
struct ImageFillAmountProperty {
  using Target = engine::Image;
  using Value = float;
  static float get(Target& t) { return t.getFillAmount(); }
  static void set(Target& t, float v) { t.setFillAmount(v); }
};
}  // namespace detail

// Callbacks are taken by value and moved on, so the caller's copies are not needed afterwards. The
// target is passed by reference and this layer takes no ownership of it.
#define FORGELINE_GRAPHIC_SINK_MEMBERS(TargetType, Name, ValueType, Prop)                                          \
  template <class... Callbacks>                                                                                    \
  static Flowlet::Disposable SubscribeTo##Name(const Flowlet::Observable<ValueType>& source, TargetType& target,   \
                                               Callbacks... callbacks) {                                           \
    return detail::Sink<Prop>::subscribe(source, target, std::move(callbacks)...);                                 \
  }                                                                                                                \
  template <class... Callbacks>                                                                                    \
  static Flowlet::Observable<ValueType> DoTo##Name(const Flowlet::Observable<ValueType>& source, TargetType& target, \
                                                   Callbacks... callbacks) {                                       \
    return detail::Sink<Prop>::pass(source, target, std::move(callbacks)...);                                      \
  }

struct CanvasGroupFadeExtensions {
  FORGELINE_GRAPHIC_SINK_MEMBERS(engine::CanvasGroup, Fade, float, detail::CanvasGroupAlphaProperty)
};
struct ImageColorExtensions {
  FORGELINE_GRAPHIC_SINK_MEMBERS(engine::Image, Color, engine::Color, detail::ImageColorProperty)
};
// Shares the names SubscribeToFade and DoToFade with the canvas group version, so the enclosing
// struct tells them apart.
struct ImageFadeExtensions {
  FORGELINE_GRAPHIC_SINK_MEMBERS(engine::Image, Fade, float, detail::ImageAlphaProperty)
};
struct ImageFillAmountExtensions {
  FORGELINE_GRAPHIC_SINK_MEMBERS(engine::Image, FillAmount, float, detail::ImageFillAmountProperty)
};

#undef FORGELINE_GRAPHIC_SINK_MEMBERS

}  // namespace Forgeline::UniTween
