/*
 * Turns strings into white textures and keeps them for as long as they are being drawn. get()
 * looks a text up by a key made of everything that shapes its picture; on a miss it asks font()
 * for an open font, renders, uploads and stores the result. font() finds each font file once,
 * keeps its bytes in memory and opens one TTF_Font per pixel size from them. endFrame() has to be
 * called once a frame, since its counter is the clock by which unused textures are dropped.
 */
#include "engine/backend/sdl/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/asset_name.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Only the horizontal side matters here, so UpperLeft and LowerLeft give the same value and can
// share one texture.
int wrapAlignOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
  }
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  // An empty file counts as not found, which lets the search in font() go on to the next
  // candidate.
  return !out.empty();
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::vector<std::string> fontFolders)
    : renderer_(renderer), folders_(std::move(fontFolders)) {
  ttfReady_ = TTF_Init() == 0;
}

TextCache::~TextCache() {
  // Textures die with their renderer in SDL, so the renderer must outlive this cache. Fonts are
  // closed before TTF_Quit().
  for (auto& [k, e] : texts_) SDL_DestroyTexture(e.picture.texture);
  for (auto& [name, f] : fonts_)
    for (auto& [size, font] : f.sizes) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

std::vector<std::string> TextCache::systemFontFolders() {
  return {"/usr/share/fonts/opentype/comic-neue", "/usr/share/fonts/truetype/comic-neue",
          "/usr/local/share/fonts/comic-neue"};
}

std::vector<std::string> TextCache::fileNamesFor(const std::string& fontName) {
  // "Comic Neue Bold" -> family "ComicNeue", style "Bold"; files are Family-Style.otf.
  static const char* const kStyles[] = {"Regular", "Bold", "Italic", "Light", "BoldItalic", "LightItalic"};
  std::string joined;
  for (char c : fontName)
    if (!std::isspace(static_cast<unsigned char>(c))) joined += c;
  std::string family = joined, style = "Regular";
  // The loop runs on after a match, so the last matching style wins. "ComicNeueBoldItalic" first
  // matches Italic, with family "ComicNeueBold", and then BoldItalic, with family "ComicNeue"; the
  // compound styles must therefore stay after the short ones.
  for (const char* s : kStyles) {
    const std::string st = s;
    // Strictly longer, so that a font called just "Bold" keeps a family name and is looked up as
    // "Bold-Regular".
    if (joined.size() > st.size() && joined.compare(joined.size() - st.size(), st.size(), st) == 0) {
      family = joined.substr(0, joined.size() - st.size());
      style = st;
    }
  }
  std::vector<std::string> names;
  for (const char* ext : {".otf", ".ttf"}) names.push_back(family + "-" + style + ext);
  for (const char* ext : {".otf", ".ttf"}) names.push_back(joined + ext);
  return names;
}

TTF_Font* TextCache::font(const std::string& name, int pixelSize, Log& log) {
  // The entry stays even when the font is refused or missing, so the search and its log line
  // happen once per name and not at each draw.
  auto [it, fresh] = fonts_.try_emplace(name);
  FontFile& f = it->second;
  if (fresh) {
    // A name set at run time is held to the same rule as one in a scene file.
    if (const std::string fault = fontNameFault(name); !fault.empty() && name != Text::kDefaultFont) {
      log.error("Font \"" + name + "\" is not a plain name of the font folders (" + fault + "); its texts use \"" +
                Text::kDefaultFont + "\"");
      f.refused = true;
    }
  }
  if (f.refused) return font(Text::kDefaultFont, pixelSize, log);  // `f` may move: not used below
  if (fresh) {
    std::string found;
    // Folder order outranks file name order: all names are tried in one folder before the next is
    // opened.
    for (const std::string& folder : folders_) {
      for (const std::string& file : fileNamesFor(name))
        if (readFile(folder + "/" + file, f.bytes)) {
          found = folder + "/" + file;
          break;
        }
      if (!found.empty()) break;
    }
    if (!ttfReady_) {
      log.error("Fonts cannot be used (" + std::string(TTF_GetError()) + "); texts are not drawn");
      f.failed = true;
    } else if (found.empty()) {
      std::string where;
      for (const std::string& folder : folders_) where += (where.empty() ? "" : ", ") + folder;
      log.error("Font \"" + name + "\" is missing (looked in " + where + "); its texts are not drawn");
      f.failed = true;
    }
  }
  if (f.failed) return nullptr;
  if (auto s = f.sizes.find(pixelSize); s != f.sizes.end()) return s->second;
  // SDL reads the bytes in place without copying, so f.bytes must not change or go away while a
  // font opened from it is in use.
  SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
  // The 1 hands rw over to SDL_ttf, which closes it, also when opening fails.
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    log.error("Font \"" + name + "\" cannot be opened (" + TTF_GetError() + "); its texts are not drawn");
    // A failure at one size marks the whole name, so later calls return null for other sizes too.
    f.failed = true;
    return nullptr;
  }
  f.sizes.emplace(pixelSize, font);
  return font;
}

TextPicture TextCache::get(const std::string& fontName, const std::string& text, int pixelSize, int wrapWidth,
                           TextAnchor alignment, Log& log) {
  if (text.empty() || pixelSize <= 0) return {};
  const int align = wrapAlignOf(alignment);
  key_.clear();
  key_ += fontName;
  key_ += '\x1f';
  key_ += std::to_string(pixelSize);
  key_ += '\x1f';
  key_ += std::to_string(wrapWidth);
  key_ += '\x1f';
  key_ += std::to_string(align);
  key_ += '\x1f';
  // The text comes last because it alone may hold any character, even the separator, without being
  // mistaken for another field.
  key_ += text;
  if (auto it = texts_.find(key_); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.picture;
  }
  TTF_Font* f = font(fontName, pixelSize, log);
  if (!f) return {};
  // The alignment is a setting of the shared font object, and an earlier text may have left
  // another one, so it is set before each rendering.
  TTF_SetFontWrappedAlign(f, align);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, wrapWidth)));
  TextPicture p;
  if (s) {
    p.texture = SDL_CreateTextureFromSurface(renderer_, s);
    p.width = s->w;
    p.height = s->h;
    SDL_FreeSurface(s);
  }
  // Nothing is stored on failure, so the next call for this text renders it again.
  if (!p.texture) return {};
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
  texts_.emplace(key_, Entry{p, frame_});
  return p;
}

void TextCache::endFrame() {
  ++frame_;
  if (frame_ % 30 != 0) return;
  std::erase_if(texts_, [&](auto& kv) {
    // Checked every 30 frames: a text last drawn in frame 10 survives the check at 120 (110 frames
    // unused) and goes at 150 (140, above kKeepFrames). Callers should therefore ask get() again
    // each frame and not hold on to a texture.
    if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
    SDL_DestroyTexture(kv.second.picture.texture);
    return true;
  });
}

}  // namespace eng
