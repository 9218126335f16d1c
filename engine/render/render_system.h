#pragma once
// The render system: knows the cameras and world renderers, runs the visibility pass in the
// Visibility phase (headless too) and, with a back-end, builds and submits the frame in the
// Render phase: world renderers sorted through the view camera, then the draw sources (UI
// canvases) by their order.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;
class Renderer;

using DrawSourceToken = std::uint64_t;

class RenderSystem : public FrameSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  // The engine's render system, made on first use.
  static RenderSystem& of(Engine& engine);

  // Null: nothing is drawn (headless); the frame's logic runs all the same.
  void setBackend(std::shared_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* backend() const { return backend_.get(); }

  // Draws after the world, lowest order first (ties in the order added). The callback adds
  // screen-space commands. Returns a token for removeDrawSource.
  DrawSourceToken addDrawSource(int order, std::function<void(DrawList&)> draw);
  void removeDrawSource(DrawSourceToken token);

  // Renderers on this sorting layer (the project's last) are drawn after the draw sources, over
  // every canvas; the world's other layers are drawn before them.
  static constexpr std::string_view kOverCanvasLayer = "OverUI";

  // Builds the frame as it would be drawn now (the Render phase uses it; tests can call it).
  void buildFrame(DrawList& out);
  // The visibility pass, as run in the Visibility phase.
  void updateVisibility();

  const std::vector<Camera*>& cameras() const { return cameras_; }
  void addCamera(Camera& c);
  void removeCamera(Camera& c);
  void addRenderer(Renderer& r);
  void removeRenderer(Renderer& r);
  std::size_t rendererCount() const { return renderers_.size(); }

  void onPhase(FramePhase phase, Engine& engine) override;
  int order() const override { return 100; }  // after the other systems of the same phases

 private:
  void drawOne(Renderer& r, DrawList& out, const Affine2& view);

  Engine& engine_;
  std::shared_ptr<RenderBackend> backend_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::uint64_t nextSequence_ = 0;
  struct Source {
    DrawSourceToken token;
    int order;
    std::function<void(DrawList&)> draw;
  };
  std::vector<Source> sources_;
  DrawSourceToken nextToken_ = 0;
  DrawList frame_;
};

}  // namespace engine
