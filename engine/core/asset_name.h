#pragma once
// Names of assets that stand for files in an asset folder (a prefab, a sprite's picture, an
// animation controller, a sound, a font). A name is plain when it stays inside its folder: one or more
// segments joined by '/', none of them empty, "." or "..", with no leading '/', no '\\' and
// no control characters. Anything else ("../settings", "/etc/passwd", "a//b") is refused
// where the name is read, so no file outside the folder is ever opened through it.
#include <string>
#include <string_view>

namespace eng {

bool isPlainAssetName(std::string_view name);

// Why `name` is not plain ("it leaves its folder (\"..\")"); empty when it is.
std::string plainAssetNameFault(std::string_view name);

// The same rule for a font name ("Comic Neue Bold"): its file name is the name without its
// spaces, so both the name as written and that file name must be plain.
std::string fontNameFault(std::string_view name);

}  // namespace eng
