// The way out of a mission that its back button takes: the click, then the loading scene,
// which opens mission selection. Every running tween stops first, so nothing of the mission
// moves on into the next scene.
#pragma once

namespace eng {
class World;
}

namespace rt {

void leaveForMissionSelection(eng::World& world);

}  // namespace rt
