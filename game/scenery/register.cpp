// Scenery and effects: scrolling backgrounds, clouds, small effects, the camera follow, the
// rope and the safe area.
#include "game/room.h"
#include "game/scenery/Clouds.h"
#include "game/scenery/ForBgs.h"
#include "game/scenery/LineController.h"
#include "game/scenery/Movement.h"
#include "game/scenery/RopeBridge.h"
#include "game/scenery/SafeAreaDetection.h"
#include "game/scenery/SafeAreaPanel.h"
#include "game/scenery/ScrollBackGround.h"
#include "game/scenery/SmoothFollow2D.h"
#include "game/scenery/TapProp.h"
#include "game/scenery/TimeOfDay.h"
#include "game/scenery/ToDestroy.h"
#include "game/scenery/scrollMain.h"

// Lists the script classes for the registry; a new one needs its header above and a line here.
// OnSafeAreaChanged is static and so outlives a single world: newLaunch empties it, or listeners
// added before would stay in its list. Ids are not restarted by this, so an old id cannot match a
// newer listener.
RT_ROOM(scenery){
    .scripts =
        [](eng::ScriptRegistry& r) {
          r.add<ScrollBackGround>();
          r.add<scrollMain>();
          r.add<Clouds>();
          r.add<ForBgs>();
          r.add<Movement>();
          r.add<LineController>();
          r.add<TapProp>();
          r.add<ToDestroy>();
          r.add<SmoothFollow2D>();
          r.add<RopeBridge>();
          r.add<SafeAreaDetection>();
          r.add<SafeAreaPanel>();
          r.add<TimeOfDay>();
        },
    .newLaunch = [] { SafeAreaDetection::OnSafeAreaChanged.clear(); },
};
