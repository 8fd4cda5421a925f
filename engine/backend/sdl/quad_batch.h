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
  double pixelCount() const { return pixels_; }  // output pixels covered, overlaps counted each time
  void resetCounts() {
    quads_ = calls_ = 0;
    pixels_ = 0;
  }

 private:
  void piece(const QuadCorners& q, const RepeatSpan& x, const RepeatSpan& y, SDL_Color c);
  // Draws the piece as a blit when it is a rectangle; false when it is not.
  bool blitPiece(const QuadCorners& q, const RepeatSpan& x, const RepeatSpan& y, SDL_Color c);

  SDL_Renderer* renderer_;
  bool blit_;
  SDL_Rect clip_{0, 0, 0, 0};
  bool hasClip_ = false;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int quads_ = 0, calls_ = 0;
  double pixels_ = 0;
};

}  // namespace eng
