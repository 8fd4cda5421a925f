#pragma once
// UI texts as textures, drawn with SDL2_ttf. A font is named as the game names it ("Comic
// Neue", "Comic Neue Bold") and found as a file in the font folders: the game's own
// assets/fonts first, then the system's Comic Neue folders. Each text is rendered once per
// pixel size, wrap width and alignment, in white (the drawer tints it), and kept while it
// is drawn.
//
// A font that cannot be found or opened is named in one log line; its texts draw nothing.
// A font name that would lead out of the font folders ("../x") is one log line and its texts
// draw in the default font; no file outside the folders is opened.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/ui/text.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Log;

struct TextPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
};

class TextCache {
 public:
  static constexpr int kKeepFrames = 120;

  TextCache(SDL_Renderer* renderer, std::vector<std::string> fontFolders);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The system folders searched after the game's own.
  static std::vector<std::string> systemFontFolders();
  // File names tried for a font name, in order.
  static std::vector<std::string> fileNamesFor(const std::string& fontName);

  // `text` in `font` at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line
  // breaks), lines aligned as `alignment` says. Nothing (a null texture) for an empty text
  // or a font that cannot be had.
  TextPicture get(const std::string& font, const std::string& text, int pixelSize, int wrapWidth,
                  TextAnchor alignment, Log& log);
  void endFrame();
  size_t textureCount() const { return texts_.size(); }

 private:
  struct FontFile {
    bool failed = false;
    bool refused = false;  // not a plain name: drawn in the default font
    std::string bytes;  // kept alive for the fonts opened from it
    std::unordered_map<int, TTF_Font*> sizes;
  };
  struct Entry {
    TextPicture picture;
    int64_t lastUsed;
  };
  TTF_Font* font(const std::string& name, int pixelSize, Log& log);

  SDL_Renderer* renderer_;
  std::vector<std::string> folders_;
  bool ttfReady_ = false;
  std::unordered_map<std::string, FontFile> fonts_;
  std::unordered_map<std::string, Entry> texts_;
  std::string key_;  // reused for lookups
  int64_t frame_ = 0;
};

}  // namespace eng
