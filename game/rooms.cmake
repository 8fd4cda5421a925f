# The list of the game's rooms (game/room.h): one for every register.cpp under game/, named
# after its folder's path with '/' written '_' (game/missions/police/register.cpp defines
# rt::rooms::missions_police). A new folder with a register.cpp joins the list when CMake
# re-runs, which the glob asks for whenever a register.cpp comes or goes.
# Sets GAME_ROOMS_SOURCE to the generated file that defines rt::allRooms().
file(GLOB_RECURSE _room_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/game
     ${CMAKE_CURRENT_SOURCE_DIR}/game/*.cpp)
list(FILTER _room_files INCLUDE REGEX "(^|/)register\\.cpp$")
list(SORT _room_files)
set(_room_decls "")
set(_room_list "")
foreach(_f ${_room_files})
  get_filename_component(_dir ${_f} DIRECTORY)
  if(_dir STREQUAL "")
    message(FATAL_ERROR "game/register.cpp: a room is a folder under game/, not game/ itself")
  endif()
  string(REPLACE "/" "_" _id ${_dir})
  string(APPEND _room_decls "extern const Room ${_id};  // game/${_f}\n")
  string(APPEND _room_list "    &rooms::${_id},\n")
endforeach()
set(GAME_ROOMS_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/game_rooms.cpp)
file(CONFIGURE OUTPUT ${GAME_ROOMS_SOURCE} @ONLY CONTENT [=[
// Made by game/rooms.cmake from the register.cpp files under game/: do not edit.
#include "game/room.h"

namespace rt {
namespace rooms {
@_room_decls@}  // namespace rooms

std::span<const Room* const> allRooms() {
  static const Room* const all[] = {
@_room_list@  };
  return all;
}

}  // namespace rt
]=])
