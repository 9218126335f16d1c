#pragma once
// The cloud-save comparison: a message, a title and two columns (level, coins, unlocked skins) of
// the server's and the device's values. The right column is the side the operation overwrites: the
// device's on a restore, the server's on a backup. Each right-hand row has an arrow: green when that
// side gains, red when it loses, none when both sides are equal. OK and close each run their action
// and hide the popup.
#include <functional>
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/uni_button.h"
#include "ui/uni_popup_base.h"

class PopupOkCloseNotification : public Forgeline::UniUI::UniPopupBase {
  VG_COMPONENT(PopupOkCloseNotification)
 public:
  using Action = std::function<void()>;
  engine::Ref<engine::Label> txtMessage, txtTitle;
  engine::Ref<Forgeline::UniUI::UniButton> btnOk, btnClose;
  engine::AssetKey greenArrow, redArrow;
  engine::Ref<engine::Label> txtLevelLeft, txtCoinLeft, txtTotalSkinLeft, txtTitleLeft;
  engine::Ref<engine::Label> txtLevelRight;
  engine::Ref<engine::Image> arrowLevelRigth;
  engine::Ref<engine::Label> txtCoinRight;
  engine::Ref<engine::Image> arrowCoinRigth;
  engine::Ref<engine::Label> txtTotalSkinRight;
  engine::Ref<engine::Image> arrowSkinRigth;
  engine::Ref<engine::Label> txtTitleRight;

  void visit(engine::FieldVisitor& v) override;
  bool invokeOperation(std::string_view name) override;

  // `serverLevel` is zero-based, as stored.
  void Initialized(Action actionOk, Action actionClose, const std::string& message, const std::string& title,
                   int serverLevel, int serverCoin, int serverTotalSkin, const std::string& titleRight,
                   const std::string& titleLeft, bool isBackup);
  void OnOkButtonPressed();
  void OnCloseButtonPressed();

 private:
  // One row: the texts of both sides and the right side's arrow for the values server and device.
  void Row(engine::Label* left, engine::Label* right, engine::Image* arrow, const std::string& serverText,
           const std::string& deviceText, int server, int device, bool isBackup);
  Action _actionOk, _actionClose;
};
