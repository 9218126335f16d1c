#pragma once
// What tells the two seasonal events apart (currency, prizes, claimed flags, ranking), and the
// milestone arithmetic of their progress bar. The bar holds five equal parts of 0.2; inside a part
// the fill is the currency's share of that part's milestone value.
#include <array>
#include <string>
#include <string_view>
#include <vector>

enum class EventRanking { Valentine, LunarNewYear };

struct SeasonEvent {
  std::string_view name;           // for reports
  std::string_view currencyField;  // the template field of the currency label
  std::string_view currencyText;   // "{0}" is the count
  int (*currency)();
  bool (*claimed)(int milestone);
  void (*setClaimed)(int milestone, bool claimed);
  std::array<int, 3> heroes;      // milestones 0, 1, 2
  std::array<int, 2> princesses;  // milestones 3, 4
  EventRanking ranking;
  // Told of each claim (skin name, coins, level + 1); null for none.
  void (*logClaim)(std::string_view skin, int coins, int level);

  static const SeasonEvent& Valentine();
  static const SeasonEvent& LunarNewYear();
};

namespace season_event {

inline constexpr int kMilestones = 5;
inline constexpr float VALUE_ONE_SEGMENT = 0.2f;

// The first milestone whose value is at least `currency`; `previous` when the currency is above
// every one.
int Segment(const std::array<int, kMilestones>& values, int currency, int previous);
// The bar's fill for `currency` inside milestone `segment`. A milestone of 0 or less is reached
// by any currency, so its part is full (no division by zero).
float Fill(const std::array<int, kMilestones>& values, int segment, int currency);
// Milestone i is reached once the fill is at its part's end, min((i + 1) * 0.2, 1).
float Threshold(int milestone);

// The template's milestone values as five: a missing one repeats the last given (0 without any);
// each fault is added to `faults` as "eventValue[i] ..." for the caller's report.
std::array<int, kMilestones> Milestones(const std::vector<int>& authored, std::vector<std::string>* faults);

}  // namespace season_event
