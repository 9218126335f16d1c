/*
 * Starts the interstitial clock once per process and answers the pet question from the hero
 * catalogue's two lists.
 */
#include "app/profile/data_param.h"

#include "app/profile/hero_data.h"
#include "app/profile/utils.h"

void DataParam::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  oldTimeShowAds = Utils::LocalNow();
}

bool DataParam::CheckCurrentHeroHasPet() {
  return HeroData::HeroInfoWithIndex(currentHero).hasPet && HeroData::PetWithIndex(currentHero).turns;
}
