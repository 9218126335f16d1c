#pragma once
// One row of a ranking page: rank, flag, name, level and the row's background. The same ten rows
// are refilled page after page, so a fill sets everything a row shows. Names are shown as typed:
// the name label never reads markup, whatever the template says.
//
//   {"type": "LeaderboardElement", "rank": {"ref": "row0/Rank"}, "countryIcon": {"ref": "row0/Flag"},
//    "userName": {"ref": "row0/Name"}, "userLevel": {"ref": "row0/Level"}, "itemImg": {"ref": "row0"}}
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class LeaderboardElement : public engine::Component {
  VG_COMPONENT(LeaderboardElement)
 public:
  engine::Ref<engine::Label> rank;
  engine::Ref<engine::Image> countryIcon;
  engine::Ref<engine::Label> userName;
  engine::Ref<engine::Label> userLevel;
  engine::Ref<engine::Image> itemImg;
  // The rank-1 decoration; optional.
  engine::Ref<engine::GameObject> effect;

  engine::Image* CountryIcon() const { return countryIcon.get(); }

  // colors: 0, 1, 2 ranks 1 to 3; 3 other players; 4 the row whose name is the stored name.
  // `page` is not used.
  void Initialize(int page, int rank, const engine::AssetKey& icon, const std::string& userName,
                  const std::string& userLevel, const std::vector<engine::Color>& colors);

  // The background a row of `rank` showing `name` gets.
  static engine::Color RowColor(int rank, const std::string& name, const std::string& ownName,
                                const std::vector<engine::Color>& colors);

  void visit(engine::FieldVisitor& v) override;
};
