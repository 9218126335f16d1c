#pragma once
// The UI back-end in the frame loop. Input phase: root canvases are fitted to the screen, then the
// frame's pointer samples are dispatched as UI events. Update phase (after the components'
// update): layout groups arrange their children, so scroll views see settled content in late
// update. Drawing: one draw source of the render system paints every canvas layer in order.
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_layers.h"
#include "engine/ui/pointer_dispatcher.h"

namespace engine {

class Canvas;
class LayoutGroup;

class UiSystem final : public FrameSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  static UiSystem& of(Engine& engine);
  static UiSystem& current() { return of(Engine::current()); }

  void addCanvas(Canvas& c);
  void removeCanvas(Canvas& c);
  // Enabled root canvases in the order they were enabled.
  std::vector<Canvas*> rootCanvases() const;
  std::vector<CanvasLayer> layers() const { return collectCanvasLayers(rootCanvases()); }
  // Fits every root canvas to the current screen.
  void fitCanvases();

  void addLayoutGroup(LayoutGroup& g);
  void removeLayoutGroup(LayoutGroup& g);
  void runLayout();

  // UI under a screen point, topmost first.
  std::vector<PointerHit> raycast(Vec2 screen, bool firstOnly = false) const;
  bool isOverUi(Vec2 screen) const { return !raycast(screen, true).empty(); }
  // Whether the pointer (mouse by default, or a finger id) was over the UI at its last event.
  bool isPointerOverUi(int pointerId = kMousePointerId) const { return dispatcher_.hovered(pointerId) != nullptr; }

  // The selected (focused) object; selecting sends deselect to the old one and select to the new.
  GameObject* selected() const { return selected_.get(); }
  void setSelected(GameObject* o);

  PointerDispatcher& dispatcher() { return dispatcher_; }
  float dragThreshold() const { return dispatcher_.dragThreshold; }
  void setDragThreshold(float pixels) { dispatcher_.dragThreshold = pixels; }

  // Paints every canvas layer, bottom first, into screen-space commands.
  void draw(DrawList& list) const;

  void onPhase(FramePhase phase, Engine& engine) override;
  int order() const override { return 10; }  // after the input system

 private:
  Engine& engine_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<LayoutGroup>> layoutGroups_;
  PointerDispatcher dispatcher_;
  Ref<GameObject> selected_;
  std::uint64_t drawSource_ = 0;
  // Callbacks handed to the input and render systems reach this one through a cell that the
  // destructor empties: the engine tears its systems down in no particular order.
  struct Cell {
    UiSystem* ui;
  };
  std::shared_ptr<Cell> cell_;
};

}  // namespace engine
