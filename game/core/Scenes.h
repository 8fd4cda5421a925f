#pragma once
// Every scene of the game: its index in the build list and its name. Scripts load scenes and
// test the active scene through these constants, never through bare numbers; the game's
// build list (game.cpp) is this table, and assets/scenes/build.json must agree with it entry
// by entry (it gives each scene its file), or the game refuses to start.
#include <array>
#include <string_view>

namespace rt {

struct SceneId {
  int index;
  std::string_view name;
};

namespace scene {

inline constexpr SceneId MainMenu{0, "MainMenu"};                  // the title
inline constexpr SceneId VehicleSelection{1, "VehicleSelection"};  // the four vehicles on stands
inline constexpr SceneId LevelSelection{2, "LevelSelection"};      // the workshop drive's level picker
inline constexpr SceneId CarSelection{3, "CarSelection"};          // the workshop drive's car picker
inline constexpr SceneId PoliceChase{4, "PoliceChase"};            // the robbery cut scene and the chase
inline constexpr SceneId MissionSelection{5, "MissionSelection"};  // two missions per vehicle
inline constexpr SceneId FireTruck{6, "FireTruck"};                // house and office fire
inline constexpr SceneId Loading{7, "Loading"};                    // opens the scene of game state `loading`
inline constexpr SceneId TruckWash{8, "TruckWash"};                // the workshop's fire-truck wash
inline constexpr SceneId PonyIntro{9, "PonyIntro"};
inline constexpr SceneId PonyRescue{10, "PonyRescue"};
inline constexpr SceneId RiverSad{11, "RiverSad"};
inline constexpr SceneId RiverPicking{12, "RiverPicking"};
inline constexpr SceneId RiverSorting{13, "RiverSorting"};
inline constexpr SceneId Helicopter{14, "Helicopter"};        // helicopter fire and rescue
inline constexpr SceneId ModeSelection{15, "ModeSelection"};  // the workshop hub
inline constexpr SceneId Assembly{16, "Assembly"};            // drag-to-place vehicle assembly
inline constexpr SceneId GamePlay{17, "GamePlay"};            // the driving run
inline constexpr SceneId JailScene{18, "JailScene"};          // the reward cards after a chase
inline constexpr SceneId Washing{19, "Washing"};              // the car wash after the jail
inline constexpr SceneId ShadowPuzzle{20, "s"};               // the shadow-matching puzzle
// The courses of the workshop drive's level picker: car 0's levels 1 to 3, then car 1's.
inline constexpr SceneId Course01{21, "Course01"};
inline constexpr SceneId Course02{22, "Course02"};
inline constexpr SceneId Course03{23, "Course03"};
inline constexpr SceneId Course11{24, "Course11"};
inline constexpr SceneId Course12{25, "Course12"};
inline constexpr SceneId Course13{26, "Course13"};

}  // namespace scene

// The whole table, in index order.
inline constexpr std::array kScenes = {
    scene::MainMenu,     scene::VehicleSelection, scene::LevelSelection, scene::CarSelection, scene::PoliceChase,
    scene::MissionSelection, scene::FireTruck,    scene::Loading,        scene::TruckWash,    scene::PonyIntro,
    scene::PonyRescue,   scene::RiverSad,         scene::RiverPicking,   scene::RiverSorting, scene::Helicopter,
    scene::ModeSelection, scene::Assembly,        scene::GamePlay,       scene::JailScene,    scene::Washing,
    scene::ShadowPuzzle, scene::Course01,         scene::Course02,       scene::Course03,     scene::Course11,
    scene::Course12,     scene::Course13,
};

// The workshop's drives: the assembly's ("GamePlay") and the level picker's courses. Each
// ends in the jail scene.
inline constexpr std::array kWorkshopDrives = {scene::GamePlay, scene::Course01, scene::Course02, scene::Course03,
                                               scene::Course11, scene::Course12, scene::Course13};
constexpr bool isWorkshopDrive(int index) {
  for (const SceneId& s : kWorkshopDrives)
    if (s.index == index) return true;
  return false;
}

namespace detail {
constexpr bool indicesRunInOrder() {
  for (size_t i = 0; i < kScenes.size(); ++i)
    if (kScenes[i].index != static_cast<int>(i)) return false;
  return true;
}
constexpr bool namesDiffer() {
  for (size_t i = 0; i < kScenes.size(); ++i)
    for (size_t j = i + 1; j < kScenes.size(); ++j)
      if (kScenes[i].name == kScenes[j].name) return false;
  return true;
}
}  // namespace detail
static_assert(detail::indicesRunInOrder(), "the scene table lists every index from 0, in order");
static_assert(detail::namesDiffer(), "every scene has a name of its own");

}  // namespace rt
