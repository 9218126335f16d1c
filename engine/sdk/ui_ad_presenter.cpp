/*
 * Builds a full-screen overlay from an embedded JSON template and turns presses on it into an
 * AdAction. show() drops any earlier overlay, instantiates a new one and hooks up its buttons,
 * whose listeners write into the shared pressed_ cell. update() refreshes the countdown and hands
 * the press out once. Without an engine, or after a failed build, overlay_ stays empty and
 * update() reports None.
 */
#include "engine/sdk/ui_ad_presenter.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/template.h"
#include "engine/core/template_io.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace engine {
namespace {

// show() and update() find the parts by the names Ad, Title, Countdown and Skip, and use their
// Label or Button directly, so names and components must stay in step with the code. The sorting
// order repeats kSortingOrder.
constexpr const char* kOverlay = R"({
  "name": "SimulatedAd",
  "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 32000},
                 {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280]}],
  "children": [
    {"name": "Ad", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#1B2A49F0"}, {"type": "Button", "transition": "None"}]},
    {"name": "Title", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 200], "anchoredPosition": [0, 120]},
      {"type": "Label", "fontSize": 44, "alignment": "Center", "color": "#FFFFFF", "wrap": true}]},
    {"name": "Countdown", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 80], "anchoredPosition": [0, -40]},
      {"type": "Label", "fontSize": 36, "alignment": "Center", "color": "#FFBC01"}]},
    {"name": "Skip", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [180, 80],
       "anchoredPosition": [-30, -30]},
      {"type": "Image", "color": "#FFFFFF"}, {"type": "Button"}],
     "children": [{"name": "Text", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Label", "text": "Skip", "fontSize": 34, "alignment": "Center", "color": "#1B2A49"}]}]}
  ]})";

GameObject* child(GameObject& root, std::string_view name) {
  // Looks at direct children only and returns the first match, or null, in which case the callers
  // skip that part.
  for (std::size_t i = 0; i < root.childCount(); ++i)
    if (root.child(i).name() == name) return &root.child(i);
  return nullptr;
}

std::string countdownText(const AdView& view) {
  // Rounded up, so 4.2 s left shows 5, and 0 shows only when no time is left.
  int seconds = static_cast<int>(std::ceil(view.secondsLeft));
  return view.kind == AdKind::RewardedVideo ? format("Reward in {0} s", seconds) : format("Ad ends in {0} s", seconds);
}

}  // namespace

void UiAdPresenter::show(const AdView& view) {
  // Comes before the early returns, so a failed show() leaves no old overlay behind.
  hide();
  auto* engine = Engine::currentOrNull();
  if (!engine) return;
  try {
    TemplateBuilder builder(*engine, "simulated-ad");
    auto root = builder.build(DataNode::parse(kOverlay, "simulated-ad"));
    builder.resolveReferences();
    Template overlay(std::move(root), "SimulatedAd");
    overlay_ = instantiate(overlay);
  } catch (const Error& e) {
    log::error("sdk simulator: cannot build the ad overlay: {}", e.what());
    return;
  }
  GameObject& o = *overlay_;
  dontDestroyOnLoad(o);
  *pressed_ = AdAction::None;
  if (auto* title = child(o, "Title"))
    title->getComponent<Label>()->setText(format("{0}\n(simulated, \"{1}\")",
                                                     view.kind == AdKind::RewardedVideo ? "Rewarded video" : "Advertisement",
                                                     view.placement));
  if (auto* countdown = child(o, "Countdown")) countdown->getComponent<Label>()->setText(countdownText(view));
  // The listeners share ownership of the cell instead of capturing this, so it stays valid for as
  // long as a listener exists.
  auto pressed = pressed_;
  if (auto* skip = child(o, "Skip")) skip->getComponent<Button>()->onClick.addListener([pressed] { *pressed = AdAction::Skip; });
  if (auto* ad = child(o, "Ad"))
    ad->getComponent<Button>()->onClick.addListener([pressed] {
      // A click never replaces a waiting Skip, while Skip overwrites a click, so Skip wins in
      // either order between two updates.
      if (*pressed == AdAction::None) *pressed = AdAction::Click;
    });
}

AdAction UiAdPresenter::update(const AdView& view) {
  GameObject* o = overlay_.get();
  if (!o) return AdAction::None;
  if (auto* countdown = child(*o, "Countdown")) countdown->getComponent<Label>()->setText(countdownText(view));
  return std::exchange(*pressed_, AdAction::None);
}

void UiAdPresenter::hide() {
  // Skipped when nothing shows, so hide() can be called repeatedly.
  if (overlay_) destroy(overlay_);
  overlay_.reset();
}

}  // namespace engine
