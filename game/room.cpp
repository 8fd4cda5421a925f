/*
 * Runs the rooms' optional reset hooks in list order, skipping any left null.
 */
#include "game/room.h"

namespace rt {

void resetRoomsForNewLaunch() {
  for (const Room* room : allRooms())
    if (room->newLaunch) room->newLaunch();
}

void startNewMission() {
  for (const Room* room : allRooms())
    if (room->newMission) room->newMission();
}

}  // namespace rt
