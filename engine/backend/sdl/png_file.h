#pragma once
// Saving a surface as a PNG file, with every failure reported. The picture is encoded in
// memory first and then written with checked writes and a checked close, so that a full
// disk or a device that takes nothing is an error, never a file of 0 bytes reported as saved.
#include <string>

#include <SDL.h>

namespace eng {

// False with `error` set ("cannot write \"shot.png\" (No space left on device)").
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace eng
