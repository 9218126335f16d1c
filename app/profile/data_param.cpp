#include "app/profile/data_param.h"

#include "app/profile/utils.h"

void DataParam::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  oldTimeShowAds = Utils::LocalNow();
}

bool DataParam::CheckCurrentHeroHasPet() {
  switch (currentHero) {
    case 22:
    case 23:
    case 24:
    case 25:
    case 28:
    case 33:
      return true;
    default:
      return false;
  }
}
