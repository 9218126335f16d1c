// Input scripts read from data: refused with a DataError or read whole.
#include "engine/core/errors.h"
#include "engine/input/input_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  try {
    auto script = engine::InputScript::fromData(engine::DataNode::parse(fuzz::text(data, size), "fuzz.json"));
    (void)script.lastFrame();
  } catch (const engine::DataError&) {
  }
  return 0;
}
