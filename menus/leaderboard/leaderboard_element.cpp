/*
 * Fills one ranking row from the values given and picks its background by rank and name. Each part
 * is tested before use, so a row may lack some of them. Whatever depends on rank 1 is switched off
 * as well as on, because the same row may have shown the leader before.
 */
#include "menus/leaderboard/leaderboard_element.h"

#include "app/profile/data.h"
#include "engine/anim/clip_player.h"
#include "engine/core/strings.h"

VG_REGISTER_COMPONENT(LeaderboardElement);

void LeaderboardElement::visit(engine::FieldVisitor& v) {
  using engine::field;
  field(v, "rank", rank);
  field(v, "countryIcon", countryIcon);
  field(v, "userName", userName);
  field(v, "userLevel", userLevel);
  field(v, "itemImg", itemImg);
  field(v, "effect", effect);
}

engine::Color LeaderboardElement::RowColor(int rank, const std::string& name, const std::string& ownName,
                                           const std::vector<engine::Color>& colors) {
  // The top three ranks win over the own name: rank 2 gets colour 1 whoever holds it. Rank 7 gets
  // colour 4 when the name equals ownName and colour 3 otherwise. A list too short for the index
  // gives white.
  std::size_t at = rank >= 1 && rank <= 3 ? static_cast<std::size_t>(rank - 1) : name == ownName ? 4 : 3;
  return at < colors.size() ? colors[at] : engine::Color::white();
}

namespace {
// The row's and the flag's animation play for the leader only. Ranks 2 and 3 get no special
// motion: a refilled row must not keep what an earlier page left in it.
void animate(engine::GameObject* o, bool on) {
  if (!o) return;
  if (auto* clips = o->getComponent<engine::ClipPlayer>()) clips->setEnabled(on);
}
}  // namespace

void LeaderboardElement::Initialize(int /*page*/, int rankValue, const engine::AssetKey& icon, const std::string& name,
                                    const std::string& level, const std::vector<engine::Color>& colors) {
  if (rank) rank->setText(engine::format("{0}", rankValue));
  if (userName) {
    userName->richText = false;
    userName->setText(name);
  }
  if (effect) effect->setActive(rankValue == 1);
  if (itemImg) itemImg->setColor(RowColor(rankValue, name, Data::UserName(), colors));
  animate(&gameObject(), rankValue == 1);
  if (userLevel) userLevel->setText(level);
  if (countryIcon) {
    animate(&countryIcon->gameObject(), rankValue == 1);
    countryIcon->setSprite(icon);
    countryIcon->gameObject().setActive(true);
  }
}
