#pragma once
// Draws a world's frame with an SDL renderer: a window's, or an offscreen surface's for
// screenshots and tests.
//
// The world's screen is the 16:9 letterbox of the renderer's output (bars black). A frame:
//   1. the sky (the scene's sky material) fills the screen, colour then texture;
//   2. each enabled camera on an active object, by increasing depth, draws into its
//      viewport: without a sky it first clears the viewport to its background colour; then
//      every drawable in drawing order (sorting layer, order in layer, creation), each a
//      textured quad placed by its object's full transform seen through the camera; then
//      the canvases fitted to that camera, by canvas sorting order, each element in
//      hierarchy order (images with their fill and button tint, texts);
//      Particle systems and line renderers are drawables too: particles as their sprite (or
//      a soft round puff) sized and tinted over their life, lines as strips of triangles;
//   3. canvases with no camera lie on the screen itself and draw last (a canvas fitted to a
//      camera that does not draw, being disabled or inactive, is not drawn);
//   4. the stand-in ad SDK's banner and interstitial card over everything (ad_overlay.h).
// From the first frame it is given, drawn or not, the drawer lets the card take the world's
// pointer while it shows and waits for a player to close it.
// Pictures repeat by their material's texture scale and scroll by its offset.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/render/geometry.h"
#include "engine/world/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Log;
class AdOverlay;
class Camera;
class Canvas;
class Drawable;
class DrawList;
class Graphic;
class Image;
class LineRenderer;
class ParticleSystem;
class Text;
class QuadBatch;
class TextureCache;
class TextCache;
struct QuadCorners;
struct TexWindow;

class SdlRenderer : public Renderer {
 public:
  struct Stats {
    int frames = 0;  // frames drawn so far
    int quads = 0;   // in the last frame (pieces of repeated textures count one each)
    int calls = 0;   // geometry calls and blits in the last frame
    double pixels = 0;  // output pixels the last frame's quads covered (overdraw counts)
    int memoryReturns = 0;  // frames after which freed memory was handed back to the system
  };

  // `assetDir` holds sprites/ and fonts/. `target` is not owned and must outlive this.
  SdlRenderer(SDL_Renderer* target, const std::string& assetDir);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void draw(World& world) override;

  // With drawing off, frames pass undrawn (a headless run draws only the frame it saves).
  void setDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  // Keeps a copy of each drawn frame, for a screenshot of a window whose picture is gone
  // once shown. Off: a screenshot reads the target, which only an offscreen surface keeps.
  void setKeepFrames(bool on) { keepFrames_ = on; }
  // On a software renderer, rectangles are blits rather than triangles (see quad_batch.h);
  // off, everything goes through SDL_RenderGeometry as on a GPU.
  void setBlitRectangles(bool on);
  // Writes the last drawn frame (the letterboxed picture, without the bars) as PNG.
  bool saveLastFrame(const std::string& path, std::string& error);

  // The picture's place in the renderer's output now.
  Letterbox area() const;
  const Stats& stats() const { return stats_; }
  TextureCache& textures() { return *textures_; }
  TextCache& texts() { return *texts_; }
  AdOverlay& adOverlay() { return *ads_; }
  const AdOverlay& adOverlay() const { return *ads_; }
  SDL_Renderer* target() const { return target_; }

 private:
  void drawSky(World& world, const Letterbox& box);
  void drawCameraView(const Camera& cam, DrawList& list, const std::vector<Canvas*>& canvases, bool clear,
                      const mat4& toOutput);
  void drawDrawable(const Drawable& d, const mat4& worldToOutput);
  void drawParticles(const ParticleSystem& ps, const mat4& worldToOutput);
  void drawLine(const LineRenderer& line, const mat4& worldToOutput);
  SDL_Texture* puff();  // a white disc fading out to its rim, made once
  void drawCanvas(const Canvas& c, const mat4& worldToOutput);
  void drawImage(const Image& img, const mat4& m, Color tint);
  void drawText(const Text& t, const mat4& m, Color tint);
  // Adds quad `q` of picture `name` through texture window `w`: with the texture made for
  // the size one copy of the picture covers, and of a picture drawn larger than the screen
  // only the part inside the clip (the quad cut to the part its texture holds). Nothing
  // when no part of the quad is inside the clip.
  // Returns the texture added (none for a plain quad or one wholly outside the clip).
  SDL_Texture* addPicture(const std::string& name, const QuadCorners& q, const TexWindow& w, Color color);
  // Limits drawing to a rectangle of screen pixels.
  void clip(const Rect& screenRect);
  bool capture(const Letterbox& box);

  SDL_Renderer* target_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<QuadBatch> batch_;
  std::unique_ptr<AdOverlay> ads_;
  std::vector<std::pair<const Graphic*, Color>> tints_;
  std::vector<Drawable*> visible_;  // the drawables of the camera being drawn, back to front
  Log* log_ = nullptr;
  bool drawing_ = true;
  int drawnSceneLoads_ = -1;  // the world's scene load count at the last drawn frame
  bool keepFrames_ = false;
  bool drewOnce_ = false;
  int pictureChanges_ = 0;  // rasterisations and frees of pictures at the last drawn frame
  SDL_Surface* kept_ = nullptr;
  SDL_Texture* puff_ = nullptr;
  Letterbox lastBox_;
  mat4 screenToOutput_{1.0f};
  Rect clip_;  // output pixels drawing is limited to now
  Stats stats_;
};

}  // namespace eng
