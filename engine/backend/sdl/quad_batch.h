#pragma once
// Textured, tinted quads drawn as SDL triangles (SDL_RenderGeometry). A quad is given by
// three of its corners in output pixels, so any affine picture of a rectangle works: moved,
// scaled, turned about z, or turned about x or y and seen flat (a card flip, a figure
// facing left). Texture coordinates outside 0..1 repeat the texture: the quad is cut at the
// texture's seams and each piece samples one copy.
//
// Quads with the same texture are drawn in one call. On a software renderer, where SDL's
// triangle filler costs several times a blit per pixel, every piece that is a rectangle
// (moved, scaled, turned about z, mirrored or seen foreshortened) is drawn as a blit
// instead (SDL_RenderCopyEx, colour and alpha as texture modulation); only skewed pieces go
// through triangles.
//
// Only what lies inside the clip rectangle is filled and counted: a piece whose edges run
// along the output's axes is cut to the rectangle, its texture coordinates with it, before it
// becomes triangles (a blit is cut by SDL itself); a turned or skewed piece is drawn whole and
// the scissor keeps it inside, its count being its area inside the rectangle.
//
// A texture whose blend mode is SDL_BLENDMODE_NONE is a fully opaque picture (see
// fullyOpaque): it is drawn without blending unless its tint makes it see-through, and so
// are plain quads of full alpha. Blending an opaque pixel gives the pixel itself, so the
// picture is the same; the rasteriser skips reading and mixing what lies below.
#include <vector>

#include <SDL.h>

#include "engine/core/math.h"

namespace eng {

struct QuadCorners {
  vec2 bottomLeft, bottomRight, topLeft;  // the fourth corner completes the parallelogram
};

// Texture coordinates (in texture widths and heights, y up) at the quad's left and right
// edges and at its bottom and top edges. Swapped ends mirror the picture.
struct TexWindow {
  float left = 0, right = 1, bottom = 0, top = 1;
};

// One piece along an axis: from t0 to t1 across the quad (0..1), sampling the texture from
// s0 to s1 inside one copy of it.
struct RepeatSpan {
  float t0, t1, s0, s1;
};

// Cuts the texture range a..b at whole numbers. Returns the number of pieces written (at
// least 1); a range that would need more than maxSpans pieces is drawn as one stretched copy.
int repeatSpans(float a, float b, RepeatSpan* out, int maxSpans);

// Whether every pixel of the surface has full alpha (a surface without an alpha channel is).
bool fullyOpaque(SDL_Surface* s);

// The area of the parallelogram inside the rectangle, in square pixels.
double areaInside(const QuadCorners& q, const SDL_Rect& r);

class QuadBatch {
 public:
  static constexpr int kMaxRepeats = 64;  // copies of a texture along one axis of a quad

  QuadBatch(SDL_Renderer* renderer, bool blitRectangles) : renderer_(renderer), blit_(blitRectangles) {}

  void setBlitRectangles(bool on) {
    flush();
    blit_ = on;
  }
  // Quads wholly outside this rectangle (output pixels) are skipped; flushes first.
  void setClip(const SDL_Rect& clip);
  // A null texture draws the quad in its plain colour.
  void add(SDL_Texture* texture, const QuadCorners& q, const TexWindow& w, Color color);
  void flush();

  int quadCount() const { return quads_; }
  int callCount() const { return calls_; }  // geometry calls and blits
  // Output pixels covered inside the clip rectangle, overlaps counted each time.
  double pixelCount() const { return pixels_; }
  void resetCounts() {
    quads_ = calls_ = 0;
    pixels_ = 0;
  }

 private:
  void piece(const QuadCorners& q, RepeatSpan x, RepeatSpan y, SDL_Color c);
  // Cuts a piece whose edges run along the output's axes to the clip rectangle (kCut), or
  // finds none of it inside (kOutside); any other piece is left whole (kWhole).
  enum { kWhole, kCut, kOutside };
  int cutToClip(const QuadCorners& q, RepeatSpan& x, RepeatSpan& y) const;
  // Draws the piece as a blit when it is a rectangle; false when it is not.
  bool blitPiece(const QuadCorners& q, const RepeatSpan& x, const RepeatSpan& y, SDL_Color c);

  SDL_Renderer* renderer_;
  bool blit_;
  SDL_Rect clip_{0, 0, 0, 0};
  bool hasClip_ = false;
  SDL_Texture* texture_ = nullptr;
  bool translucent_ = false;  // a quad of the batch is tinted see-through
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int quads_ = 0, calls_ = 0;
  double pixels_ = 0;
};

}  // namespace eng
