# Checks the include lines of engine/, game/ and app/ against the layering of the program:
#   - engine/ never includes game/, app/, tests/ or bench/; game/ never includes app/,
#     tests/, bench/ or the window backend (engine/backend/sdl/, which app/ picks);
#   - SDL headers only in engine/backend/sdl/ and app/; Box2D headers only in
#     engine/physics/;
#   - the backend sits above the world: it may include every engine folder, and no engine
#     folder includes it, world/ neither;
#   - inside the engine every folder may include core/ and itself; core/ includes nothing
#     else; world/ includes every folder below it; any other include across folders must be
#     one of the edges below, each with its reason.
# Run: cmake -DSOURCE_DIR=<repository> -P layering.cmake
# It fails naming every include line that breaks a rule.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The engine folder a file belongs to: the first folder under engine/, except that the
# platform's stand-ins (platform/headless) and each backend (backend/sdl) are folders of
# their own, and render/ui is part of render.
function(engine_unit path out)
  if(path MATCHES "^engine/(platform/headless|backend/[a-z_]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^engine/([a-z_]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Allowed edges between engine folders: "from>to>reason", where `to` is a folder or one
# header. Everything not listed here is a fault.
set(ALLOWED
  "assets>audio>scene files name every engine component kind and value type: the decoders make them"
  "assets>fx>scene files name every engine component kind and value type: the decoders make them"
  "assets>physics>scene files name every engine component kind and value type: the decoders make them"
  "assets>platform>scene files name every engine component kind and value type: the decoders make them"
  "assets>render>scene files name every engine component kind and value type: the decoders make them"
  "assets>tween>scene files name every engine component kind and value type: the decoders make them"
  "fx>render>particle systems and line renderers are drawables, and animators animate sprites and UI images"
  "fx>engine/physics/box_collider_2d.h>particles collide with the scene's box colliders"
  "tween>render>tween animations fade sprites and UI graphics"
  "render>engine/physics/box_collider_2d.h>pointer events and screen points find objects by their colliders"
  "physics>engine/render/geometry.h>colliders report their bounds as the engine's rectangles and boxes"
  "physics>engine/assets/json_file.h>the physics settings file is read like every other data file"
  "physics>engine/assets/scene_error.h>a bad physics settings file is reported like a bad scene file"
  "platform/headless>platform>the stand-in backends implement the platform interfaces"
  "platform/headless>audio>the silent audio backend implements the audio interface"
  "backend/sdl>*>the window backend drives a whole world for app/: input and screen in, every drawable out"
)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
  ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
list(LENGTH files count)
if(count LESS 100)
  message(FATAL_ERROR "only ${count} sources found under ${SOURCE_DIR}: is SOURCE_DIR the repository?")
endif()

set(faults)
foreach(f ${files})
  file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include")
  engine_unit(${f} from)
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(inc "${CMAKE_MATCH_1}")
    set(why "")
    if(inc MATCHES "^(SDL2/)?SDL[_A-Za-z0-9]*\\.h$")
      if(NOT f MATCHES "^(engine/backend/sdl|app)/")
        set(why "SDL outside engine/backend/sdl/ and app/")
      endif()
    elseif(inc MATCHES "^box2d/")
      if(NOT f MATCHES "^engine/physics/")
        set(why "Box2D outside engine/physics/")
      endif()
    elseif(inc MATCHES "^(game|app|tests|bench)/")
      set(top "${CMAKE_MATCH_1}")
      if(f MATCHES "^engine/")
        set(why "the engine includes ${top}/")
      elseif(f MATCHES "^game/" AND NOT top STREQUAL "game")
        set(why "the game includes ${top}/")
      endif()
    elseif(inc MATCHES "^engine/")
      engine_unit(${inc} to)
      if(f MATCHES "^game/" AND to MATCHES "^backend/")
        set(why "the game includes the window backend")
      elseif(f MATCHES "^engine/" AND to MATCHES "^backend/" AND NOT to STREQUAL from)
        set(why "engine/${from}/ includes the backend engine/${to}/, which sits above every engine folder")
      elseif(from AND NOT to STREQUAL from AND NOT to STREQUAL "core" AND NOT from STREQUAL "world")
        set(allowed FALSE)
        foreach(edge ${ALLOWED})
          string(REPLACE ">" ";" parts "${edge}")
          list(GET parts 0 e_from)
          list(GET parts 1 e_to)
          if(e_from STREQUAL from AND (e_to STREQUAL "*" OR e_to STREQUAL to OR e_to STREQUAL inc))
            set(allowed TRUE)
          endif()
        endforeach()
        if(NOT allowed)
          set(why "engine/${from}/ includes engine/${to}/, which is not an allowed edge")
        endif()
      endif()
    endif()
    if(why)
      list(APPEND faults "${f}: #include ${inc}: ${why}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults n)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "${n} include(s) break the layering:\n  ${text}")
endif()
message(STATUS "layering holds in ${count} sources")
