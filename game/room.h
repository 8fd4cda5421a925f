#pragma once
// A room is one folder of the game (core, menus, a mission...) saying what it brings: the
// script classes that scene files may name, and the class-wide state it puts back for a new
// launch or a new mission. Each folder defines its room in its own register.cpp:
//
//   // game/missions/police/register.cpp
//   RT_ROOM(missions_police) {
//       .scripts = [](eng::ScriptRegistry& r) { r.add<dinoControl>(); ... },
//       .newLaunch = [] { CoinsGenerator::instance.reset(); },
//   };
//
// The build finds every game/**/register.cpp and lists its room (the name in RT_ROOM is the
// folder's path under game/ with '/' written '_'), so a new folder needs no line anywhere
// else: the script registry, the new-launch reset and the mission start walk that list.
#include <span>

#include "engine/assets/script_registry.h"

namespace rt {

struct Room {
  // The folder's script classes and value types (enums, plain records).
  void (*scripts)(eng::ScriptRegistry&) = nullptr;
  // Back to how a fresh application start has the folder's class-wide state (its static
  // instances and counters). A real run never needs it; tests begin each case as a new launch.
  void (*newLaunch)() = nullptr;
  // A mission is starting (the child picked it): nothing one mission left behind may reach
  // this one.
  void (*newMission)() = nullptr;
};

// Every room of the game, in the order of their folders' paths.
std::span<const Room* const> allRooms();

// Runs every room's newLaunch.
void resetRoomsForNewLaunch();
// Runs every room's newMission: called where a mission is started.
void startNewMission();

}  // namespace rt

#define RT_ROOM(id)                  \
  namespace rt::rooms {              \
  extern const ::rt::Room id;        \
  }                                  \
  const ::rt::Room rt::rooms::id =
