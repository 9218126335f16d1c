#pragma once
// The screens the cloud download and restore use: the two-choice comparison dialog, the menu's
// level and coin texts, the settings screen's blocking cover and the menu room. The menus install
// their implementation; without one the download logs that it cannot ask and restores nothing.
#include <functional>
#include <memory>
#include <string>

class CloudRestoreScreens {
 public:
  struct Comparison {
    std::string message, title, titleRight, titleLeft;
    int serverLevel = 0, serverCoin = 0, serverTotalSkin = 0;
    bool isBackup = false;
  };
  virtual ~CloudRestoreScreens() = default;
  // Confirming runs actionBackup when isBackup is set, else actionRestore.
  virtual void ShowOkCloseNotification(std::function<void()> actionRestore, std::function<void()> actionBackup,
                                       const Comparison& comparison) = 0;
  // Only while the main menu is up.
  virtual void SetMenuTexts(const std::string& levelText, const std::string& coinText) = 0;
  virtual void SetActiveBlock(bool state) = 0;
  // Drops the menu's room view and shows it again from the bridge's menu room.
  virtual void ShowMenuRoomAgain() = 0;

  static void Install(std::shared_ptr<CloudRestoreScreens> screens) { current_ = std::move(screens); }
  static CloudRestoreScreens* Current() { return current_.get(); }

 private:
  static inline std::shared_ptr<CloudRestoreScreens> current_;
};
