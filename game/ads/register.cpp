// Advertising: the persistent ad manager and the interstitial request of a scene.
#include "game/ads/AdsManagerCustom.h"
#include "game/ads/ShowInterAd.h"
#include "game/room.h"

RT_ROOM(ads){
    .scripts =
        [](eng::ScriptRegistry& r) {
          r.add<AdsManagerCustom>();
          r.add<ShowInterAd>();
        },
    .newLaunch = [] { AdsManagerCustom::instance.reset(); },
};
