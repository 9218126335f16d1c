#include "menus/events/event_ranking.h"

#include "app/profile/data.h"
#include "engine/core/log.h"
#include "menus/game_popup.h"

namespace event_ranking {

Step For(std::string_view userName) { return userName.empty() ? Step::Login : Step::Ranking; }

namespace {

// The login popup and the event rankings are screens of their own (the name and country screens,
// the leaderboards). Until the popup manager has their Show methods these two are the only place
// that calls them; then they become
//   popups.ShowPopupLogin([] { if (auto* p = GamePopup::Instance()) ShowRanking(ranking, *p); });
//   ranking == EventRanking::Valentine ? popups.ShowRankValentine() : popups.ShowRankLunarNewYear();
void ShowLogin(EventRanking ranking) {
  engine::log::info("event ranking ({}): the login screen is not part of this build",
                    ranking == EventRanking::Valentine ? "Valentine" : "Lunar New Year");
}

void ShowRanking(EventRanking ranking) {
  engine::log::info("event ranking ({}): the ranking screen is not part of this build",
                    ranking == EventRanking::Valentine ? "Valentine" : "Lunar New Year");
}

}  // namespace

void Open(EventRanking ranking) {
  if (!GamePopup::Instance()) return;
  if (For(Data::UserName()) == Step::Login)
    ShowLogin(ranking);
  else
    ShowRanking(ranking);
}

}  // namespace event_ranking
