#pragma once
// The event popups' rank button: a player without a name logs in first, with the event's ranking
// as the screen to open after a successful login; a named player sees the ranking at once.
#include <string_view>

#include "menus/events/season_event.h"

namespace event_ranking {

enum class Step { Login, Ranking };

// What the rank button opens for a player named `userName` ("" when none).
Step For(std::string_view userName);

// Opens it through the popup manager.
void Open(EventRanking ranking);

}  // namespace event_ranking
