/*
 * Gathers textured and plain quads into one vertex and one index array, so that neighbours sharing
 * a texture go to SDL in a single geometry call. add() drops quads that cannot show and cuts a
 * repeating texture window into pieces with repeatSpans(); piece() turns each into two triangles.
 * A change of texture or clip sends what is queued first, which keeps the drawing order. The last
 * quads stay queued until flush() is called.
 */
#include "engine/platform/sdl/quad_batch.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Cuts the range a..b at whole numbers, one span per copy of the texture: t is the fraction along
// the quad, s the texture coordinate inside that copy. For 0.5..2 the spans are t 0..1/3 with s
// 0.5..1, then t 1/3..1 with s 0..1. `out` needs room for maxSpans, and for at least one.
int repeatSpans(float a, float b, RepeatSpan* out, int maxSpans) {
  // Shift by whole copies first so that a long-scrolled offset keeps its precision.
  const float shift = std::floor(std::min(a, b));
  a -= shift;
  b -= shift;
  if (a == b) {
    const float s = a - std::floor(a);
    out[0] = {0, 1, s, s};
    return 1;
  }
  const float lo = std::min(a, b), hi = std::max(a, b);
  const int first = static_cast<int>(std::floor(lo));
  const int last = static_cast<int>(std::ceil(hi));
  // Too many copies for the array: the whole texture is stretched once over the quad instead.
  if (last - first > maxSpans) {
    out[0] = {0, 1, 0, 1};
    return 1;
  }
  int n = 0;
  for (int k = first; k < last; ++k) {
    const float c0 = std::max(lo, static_cast<float>(k)), c1 = std::min(hi, static_cast<float>(k + 1));
    if (c1 - c0 < 1e-6f) continue;
    // Ends of the piece in the order the range runs (a..b), so a reversed range mirrors.
    const float e0 = a < b ? c0 : c1, e1 = a < b ? c1 : c0;
    out[n++] = {(e0 - a) / (b - a), (e1 - a) / (b - a), e0 - static_cast<float>(k), e1 - static_cast<float>(k)};
  }
  // A range so short that its pieces were all skipped still gives one span, so the quad is drawn.
  if (n == 0) out[n++] = {0, 1, a - std::floor(a), b - std::floor(a)};
  return n;
}

void QuadBatch::setClip(const SDL_Rect& clip) {
  flush();
  clip_ = clip;
  hasClip_ = true;
}

void QuadBatch::add(SDL_Texture* texture, const QuadCorners& q, const TexWindow& w, Color color) {
  if (color.a <= 0) return;
  const vec2 ex = q.bottomRight - q.bottomLeft, ey = q.topLeft - q.bottomLeft;
  if (std::abs(ex.x * ey.y - ex.y * ey.x) < 1e-4f) return;  // seen edge-on: nothing shows
  if (hasClip_) {
    const vec2 c[4] = {q.bottomLeft, q.bottomRight, q.topLeft, q.bottomRight + ey};
    vec2 mn = c[0], mx = c[0];
    for (const vec2& p : c) {
      mn = glm::min(mn, p);
      mx = glm::max(mx, p);
    }
    if (mx.x < static_cast<float>(clip_.x) || mn.x > static_cast<float>(clip_.x + clip_.w) ||
        mx.y < static_cast<float>(clip_.y) || mn.y > static_cast<float>(clip_.y + clip_.h))
      return;
  }
  if (texture != texture_) {
    // flush() draws with texture_, so it has to run before the new texture is stored.
    flush();
    texture_ = texture;
  }
  const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  if (!texture) {  // a plain quad: texture coordinates do not matter
    piece(q, {0, 1, 0, 1}, {0, 1, 0, 1}, c);
    return;
  }
  RepeatSpan xs[kMaxRepeats], ys[kMaxRepeats];
  const int nx = repeatSpans(w.left, w.right, xs, kMaxRepeats);
  const int ny = repeatSpans(w.bottom, w.top, ys, kMaxRepeats);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) piece(q, xs[i], ys[j], c);
}

void QuadBatch::piece(const QuadCorners& q, const RepeatSpan& x, const RepeatSpan& y, SDL_Color c) {
  const vec2 ex = q.bottomRight - q.bottomLeft, ey = q.topLeft - q.bottomLeft;
  auto vertex = [&](float tx, float ty, float sx, float sy) {
    const vec2 p = q.bottomLeft + ex * tx + ey * ty;
    return SDL_Vertex{{p.x, p.y}, c, {sx, 1.0f - sy}};  // SDL's texture rows run downwards
  };
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(vertex(x.t0, y.t0, x.s0, y.s0));
  vertices_.push_back(vertex(x.t1, y.t0, x.s1, y.s0));
  vertices_.push_back(vertex(x.t1, y.t1, x.s1, y.s1));
  vertices_.push_back(vertex(x.t0, y.t1, x.s0, y.s1));
  // Indices are positions in vertices_, so flush() must empty both arrays together.
  for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  ++quads_;
  if (alone_) flush();
}

void QuadBatch::flush() {
  if (!vertices_.empty()) {
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++calls_;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace eng
