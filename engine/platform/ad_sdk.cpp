#include "engine/platform/ad_sdk.h"

namespace eng {

const char* toString(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
  }
  return "?";
}

const char* toString(ChildDirectedTag t) {
  switch (t) {
    case ChildDirectedTag::Unspecified: return "unspecified";
    case ChildDirectedTag::True: return "true";
    case ChildDirectedTag::False: return "false";
  }
  return "?";
}

}  // namespace eng
