/*
 * Keeps the registered canvases and layout groups and drives them from the frame phases. Input
 * fits the root canvases and feeds pointer samples to the dispatcher; Update arranges the layout
 * groups. Hit tests and drawing both collect the canvas layers afresh on each call, so they work
 * from the same ordering of the current canvases.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/handler_dispatch.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {
UiSystem::UiSystem(Engine& engine)
    : engine_(engine), dispatcher_(*this), cell_(std::make_shared<Cell>(Cell{this})) {}

// The registered callbacks share ownership of the cell, so it can outlive this object; once it is
// null they report no UI and draw nothing.
UiSystem::~UiSystem() { cell_->ui = nullptr; }

UiSystem& UiSystem::of(Engine& engine) {
  // An existing system returns here, so the probe and the draw source are registered only when the
  // system is created.
  if (auto* ui = engine.system<UiSystem>()) return *ui;
  UiSystem& ui = engine.ensureSystem<UiSystem>(engine);
  auto cell = ui.cell_;
  InputSystem::of(engine).setOverUiProbe([cell](Vec2 p) { return cell->ui && cell->ui->isOverUi(p); });
  ui.drawSource_ = RenderSystem::of(engine).addDrawSource(0, [cell](DrawList& list) {
    if (cell->ui) cell->ui->draw(list);
  });
  return ui;
}

void UiSystem::addCanvas(Canvas& c) {
  // A canvas already listed keeps its place, which rootCanvases() preserves in its result.
  for (auto& r : canvases_)
    if (r.get() == &c) return;
  canvases_.emplace_back(&c);
}

void UiSystem::removeCanvas(Canvas& c) {
  // Also sweeps out references whose canvas is gone.
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> out;
  for (auto& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  return out;
}

void UiSystem::fitCanvases() {
  Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  for (Canvas* c : rootCanvases()) c->fitToScreen(screen);
}

void UiSystem::addLayoutGroup(LayoutGroup& g) {
  for (auto& r : layoutGroups_)
    if (r.get() == &g) return;
  layoutGroups_.emplace_back(&g);
}

void UiSystem::removeLayoutGroup(LayoutGroup& g) {
  std::erase_if(layoutGroups_, [&](const Ref<LayoutGroup>& r) { return !r || r.get() == &g; });
}

void UiSystem::runLayout() {
  // Iterates over a copy, so a group added or removed during arrange() cannot invalidate the loop.
  // Each reference is resolved just before use.
  auto groups = layoutGroups_;
  for (auto& r : groups)
    if (LayoutGroup* g = r.get(); g && g->isActiveAndEnabled()) g->arrange();
}

std::vector<PointerHit> UiSystem::raycast(Vec2 screen, bool firstOnly) const {
  return raycastUi(layers(), screen, firstOnly);
}

void UiSystem::setSelected(GameObject* o) {
  if (selected_.get() == o) return;
  Ref<GameObject> old = selected_;
  // The new selection is stored before any handler runs, so onDeselect already sees it. If A's
  // onDeselect selects C while B is being selected, the check below finds C and B gets no
  // onSelect.
  selected_ = o;
  if (old) sendTo<SelectHandler>(old.get(), [](SelectHandler& h) { h.onDeselect(); });
  if (o && selected_.get() == o) sendTo<SelectHandler>(o, [](SelectHandler& h) { h.onSelect(); });
}

void UiSystem::draw(DrawList& list) const {
  for (const CanvasLayer& layer : layers()) {
    Affine2 view = layer.root->worldToScreenMatrix();
    std::vector<RectMask*> clips;
    for (const UiElement& e : layer.elements) {
      // Keep the clip stack equal to the element's masks: pop what differs, push the rest.
      std::size_t same = 0;
      while (same < clips.size() && same < e.masks.size() && clips[same] == e.masks[same]) ++same;
      // With clips A, B and an element under A, C, `same` is 1: B is popped, then C is pushed.
      while (clips.size() > same) {
        list.popClip();
        clips.pop_back();
      }
      for (std::size_t i = same; i < e.masks.size(); ++i) {
        RectMask* m = e.masks[i];
        if (auto* r = RectTransform::of(m->gameObject())) list.pushClip(view * m->transform().worldMatrix(), r->rect());
        clips.push_back(m);
      }
      // A fully transparent element skips only its painting; the clip stack has already been
      // brought up to date for the next element.
      if (e.alpha <= 0) continue;
      e.graphic->draw(list, view * e.graphic->transform().worldMatrix(), e.alpha);
    }
    // Closes the clips left by the last element, since the next layer starts with an empty stack
    // and its own view matrix.
    for (std::size_t i = 0; i < clips.size(); ++i) list.popClip();
  }
}

void UiSystem::onPhase(FramePhase phase, Engine& engine) {
  switch (phase) {
    case FramePhase::Input: {
      // Fitting comes first so that this frame's pointer samples are tested against canvases that
      // match the current screen size.
      fitCanvases();
      auto& input = InputSystem::of(engine);
      dispatcher_.beginFrame();
      for (const auto& s : input.frameSamples()) dispatcher_.process(s);
      dispatcher_.refreshStill();
      if (input.scrollDelta() != Vec2{}) dispatcher_.scroll(input.scrollDelta());
      break;
    }
    case FramePhase::Update:
      runLayout();
      break;
    default:
      break;
  }
}

}  // namespace engine
