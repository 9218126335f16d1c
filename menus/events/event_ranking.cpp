#include "menus/events/event_ranking.h"

#include "app/profile/data.h"
#include "menus/game_popup.h"

namespace event_ranking {

Step For(std::string_view userName) { return userName.empty() ? Step::Login : Step::Ranking; }

namespace {

void ShowRanking(EventRanking ranking, GamePopup& popups) {
  if (ranking == EventRanking::Valentine)
    popups.ShowRankValentine();
  else
    popups.ShowRankLunarNewYear();
}

}  // namespace

void Open(EventRanking ranking) {
  auto* popups = GamePopup::Instance();
  if (!popups) return;
  if (For(Data::UserName()) == Step::Login) {
    // The ranking needs a name: it opens once the login has registered one.
    popups->ShowPopupLogin([ranking] {
      if (auto* p = GamePopup::Instance()) ShowRanking(ranking, *p);
    });
  } else {
    ShowRanking(ranking, *popups);
  }
}

}  // namespace event_ranking
