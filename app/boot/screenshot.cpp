/*
 * Polls once per frame for a request, either the `TakeAShot` flag or the Space key, and writes the
 * captured picture as a PNG. Capture can also be called directly, in which case `kEnabled` is not
 * consulted.
 */
#include "app/boot/screenshot.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/render/codecs/png_codec.h"
#include "engine/render/render_system.h"

VG_REGISTER_COMPONENT(screenshot);

void screenshot::visit(engine::FieldVisitor& v) { engine::field(v, "TakeAShot", TakeAShot); }

void screenshot::update() {
  if (!kEnabled) return;
  auto& engine = engine::Engine::current();
  if (!TakeAShot && !engine::InputSystem::of(engine).keyDown(engine::Key::Space)) return;
  // Cleared before the capture, so one that fails is not retried on every following frame.
  TakeAShot = false;
  Capture();
}

std::optional<std::filesystem::path> screenshot::Capture() {
  auto& engine = engine::Engine::current();
  auto* backend = engine::RenderSystem::of(engine).backend();
  // Having no render backend and having a backend without a picture end in the same empty result.
  auto image = backend ? backend->capture() : std::nullopt;
  if (!image || image->empty()) {
    engine::log::warn("screenshot: nothing to capture");
    return std::nullopt;
  }
  // Twice the screen's resolution, each pixel doubled.
  engine::Bitmap big(image->width * 2, image->height * 2);
  // Integer division copies each source pixel into a two by two block: columns 6 and 7 both read
  // source column 3.
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.at(x, y) = image->at(x / 2, y / 2);
  auto dir = engine::profileDir();
  auto file = (dir.empty() ? std::filesystem::current_path() : dir) /
              engine::format("shot_{0}.png", engine.realtimeSinceStartup());
  std::string error;
  if (!engine::writePng(big, file, &error)) {
    engine::log::warn("screenshot: {}", error);
    return std::nullopt;
  }
  engine::log::info("screenshot saved to {}", file.string());
  return file;
}
