/*
 * Supplies the texts for the two event rankings, pairing each screen's statistic name with its
 * page, rank, level and empty-name strings, and registers both as components.
 */
#include "menus/leaderboard/popup_rank_event.h"

#include "app/backend/playfab_helper.h"

VG_REGISTER_COMPONENT(PopupRankLunarNewYear);
VG_REGISTER_COMPONENT(PopupRankValentine);

const RankingPopup::Texts PopupRankLunarNewYear::kTexts{PlayfabHelper::nameTableEvent1, "页: {0}", "全球排名: {0}",
                                                        "全球排名: 100+", "{0}", "Empty"};
const RankingPopup::Texts PopupRankValentine::kTexts{PlayfabHelper::nameTableEvent2, "Page: {0}", "World rank: {0}",
                                                     "World rank: 100+", "{0}", "Empty"};
