#pragma once
// The seasonal events' rankings: the world view of the leaderboard alone, on the event's own
// statistic, without tabs. One class; each event is a parameter row.
#include "engine/core/registry.h"
#include "menus/leaderboard/ranking_popup.h"

class PopupRankEvent : public RankingPopup {
 protected:
  using RankingPopup::RankingPopup;
};

// "VELGARD_LB_EVENT1".
class PopupRankLunarNewYear : public PopupRankEvent {
  VG_COMPONENT(PopupRankLunarNewYear)
 public:
  static const Texts kTexts;
  PopupRankLunarNewYear() : PopupRankEvent(kTexts) {}
};

// "VELGARD_LB_EVENT2".
class PopupRankValentine : public PopupRankEvent {
  VG_COMPONENT(PopupRankValentine)
 public:
  static const Texts kTexts;
  PopupRankValentine() : PopupRankEvent(kTexts) {}
};
