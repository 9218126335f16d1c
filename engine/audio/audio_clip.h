#pragma once
// A loaded sound: its name (the file under assets/audio/ without ".wav"), its length and the
// back-end's own sample data, which only the back-end that loaded it may read.
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  int sampleRate = 0;
  int channels = 0;
  std::shared_ptr<void> samples;  // back-end data; empty for back-ends that play nothing
};

}  // namespace engine
