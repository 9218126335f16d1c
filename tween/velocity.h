#pragma once
// A speed in distance units per second.
namespace Forgeline::UniTween {

class Velocity {
 public:
  constexpr explicit Velocity(double perSecond) : perSecond_(perSecond) {}
  static constexpr Velocity FromPerSecond(double perSecond) { return Velocity(perSecond); }
  constexpr double PerSecond() const { return perSecond_; }

 private:
  double perSecond_;
};

}  // namespace Forgeline::UniTween
