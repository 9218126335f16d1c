/*
 * Supplies the two event records and the arithmetic that turns a currency count into a bar
 * position. A popup first brings the template's values to five with Milestones, then finds the
 * current part with Segment and passes both to Fill; a milestone counts as reached when that fill
 * is at least its Threshold. The arithmetic keeps no state, so the caller holds the segment
 * between calls.
 */
#include "menus/events/season_event.h"

#include <algorithm>

#include "app/profile/data.h"
#include "app/publisher/vostrel_analytic.h"
#include "engine/core/strings.h"

// Built on the first call and kept until the program ends, so the popup can hold it by reference.
// The values are positional and must follow the field order of SeasonEvent.
const SeasonEvent& SeasonEvent::Valentine() {
  static const SeasonEvent e{"Valentine",
                             "txtCurrentLetter",
                             "Love Letter: {0}",
                             [] { return Data::CurrentChocolate(); },
                             [](int i) { return Data::GetStatusRewardValentine(i); },
                             [](int i, bool on) { Data::SetStatusRewardValentine(i, on); },
                             {38, 39, 40},
                             {11, 12},
                             EventRanking::Valentine,
                             nullptr};
  return e;
}

const SeasonEvent& SeasonEvent::LunarNewYear() {
  static const SeasonEvent e{"Lunar New Year",
                             "txtCurrentLuckyMoney",
                             "Lucky Money: {0}",
                             [] { return Data::CurrentLuckyMoney(); },
                             [](int i) { return Data::GetStatusRewardLunaNewYear(i); },
                             [](int i, bool on) { Data::SetStatusRewardLunaNewYear(i, on); },
                             {31, 32, 33},
                             {7, 8},
                             EventRanking::LunarNewYear,
                             [](std::string_view skin, int coins, int level) {
                               VostrelAnalytic::LogEventClaimLunarNewYearReward(skin, coins, level);
                             }};
  return e;
}

namespace season_event {

// With 10, 20, 30, 40, 50, a currency of 20 gives 1, 21 gives 2 and 51 gives `previous`. The first
// match wins, so the values need to be ascending.
int Segment(const std::array<int, kMilestones>& values, int currency, int previous) {
  for (int i = 0; i < kMilestones; ++i)
    if (values[static_cast<std::size_t>(i)] >= currency) return i;
  return previous;
}

float Fill(const std::array<int, kMilestones>& values, int segment, int currency) {
  segment = std::clamp(segment, 0, kMilestones - 1);
  const int value = values[static_cast<std::size_t>(segment)];
  const float share = value > 0 ? static_cast<float>(currency) / static_cast<float>(value) : 1.f;
  // Written as the threshold is, so a currency exactly at a milestone reaches it bit for bit.
  return (static_cast<float>(segment) + share) * VALUE_ONE_SEGMENT;
}

float Threshold(int milestone) { return std::min(static_cast<float>(milestone + 1) * VALUE_ONE_SEGMENT, 1.f); }

// Faults are reported, not corrected: a value below its predecessor stays as authored. The list
// 10, 20 becomes 10, 20, 20, 20, 20 with three reports. A null `faults` skips the reports and
// gives the same values.
std::array<int, kMilestones> Milestones(const std::vector<int>& authored, std::vector<std::string>* faults) {
  std::array<int, kMilestones> out{};
  int last = 0;
  for (int i = 0; i < kMilestones; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (at < authored.size()) {
      last = authored[at];
      if (last <= 0 && faults) faults->push_back(engine::format("eventValue[{0}] is {1}: reached at once", i, last));
      if (i > 0 && last < out[at - 1] && faults)
        faults->push_back(engine::format("eventValue[{0}] is {1}, below the milestone before it", i, last));
    } else if (faults) {
      faults->push_back(engine::format("eventValue[{0}] is missing: {1} used", i, last));
    }
    out[at] = last;
  }
  if (authored.size() > kMilestones && faults)
    faults->push_back(engine::format("eventValue has {0} values: the first {1} used", authored.size(), kMilestones));
  return out;
}

}  // namespace season_event
