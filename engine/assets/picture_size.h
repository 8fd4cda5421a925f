#pragma once
// The size a picture file gives itself, in pixels, for sprites that a scene file names
// without a size. One SVG user unit is one pixel:
//   SVG  the root <svg> element's width and height (plain numbers or "px"); when either is
//        missing or in another unit, the width and height of its viewBox;
//   PNG  the width and height of its header.
// Nothing here draws or decodes the picture; only the first bytes of the file are read.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

// The size an SVG document's root element gives, or nullopt (the reason in `fault`).
std::optional<vec2> svgPixelSize(std::string_view text, std::string* fault = nullptr);
// The size in a PNG file's header, or nullopt when the bytes are not a PNG header.
std::optional<vec2> pngPixelSize(std::string_view bytes);

struct PictureSize {
  std::string file;            // the picture file found
  std::optional<vec2> pixels;  // its size; nullopt when the file gives none
  std::string fault;           // why there is no size
};

// The picture NAME.svg, else NAME.png, of `folder`; nullopt when neither file exists.
std::optional<PictureSize> readPictureSize(const std::string& folder, const std::string& name);

}  // namespace eng
