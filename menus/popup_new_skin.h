#pragma once
// The level-end new-skin panel: like the gift panel, for a hero skin picked by the gift-progress
// bar (a rewarded video unlocks and selects it). It shows the skin on its skeleton and its price,
// except for heroes 1 and 2.
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/label.h"
#include "menus/popup_gift.h"

class PopupNewSkin : public PopupGift {
  VG_COMPONENT(PopupNewSkin)
 public:
  engine::Ref<engine::Label> txtCost;

  void visit(engine::FieldVisitor& v) override;

  void Initialized(int id, const std::string& skinName, const std::string& cost, ClaimAction actionClaim,
                   std::function<void()> actionNoThank);
  void OnClaimSuccess() override;
  // The claim animation on track 0, looping.
  void ChangeAnimationOnClaim() override;

 private:
  engine::GameObject* PriceRow() const;
};
