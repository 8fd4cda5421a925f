#include "engine/backend/sdl/quad_batch.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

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

bool QuadBatch::blitPiece(const QuadCorners& q, const RepeatSpan& x, const RepeatSpan& y, SDL_Color c) {
  const vec2 ex = q.bottomRight - q.bottomLeft, ey = q.topLeft - q.bottomLeft;
  const vec2 ax = ex * (x.t1 - x.t0), ay = ey * (y.t1 - y.t0);  // the piece's edges, left-right, bottom-top
  const float w = glm::length(ax), h = glm::length(ay);
  if (w < 1e-3f || h < 1e-3f || std::abs(glm::dot(ax, ay)) > 1e-3f * w * h) return false;  // skewed
  const vec2 centre = q.bottomLeft + ex * (x.t0 + x.t1) * 0.5f + ey * (y.t0 + y.t1) * 0.5f;
  // Output y runs down: an unmirrored piece's up edge turns anticlockwise from its right edge.
  const bool mirrored = ax.x * ay.y - ax.y * ay.x > 0;
  int flip = SDL_FLIP_NONE;
  if (x.s0 > x.s1) flip ^= SDL_FLIP_HORIZONTAL;
  if ((y.s0 > y.s1) != mirrored) flip ^= SDL_FLIP_VERTICAL;
  const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  const double angle = std::atan2(ax.y, ax.x) * 180.0 / 3.14159265358979323846;
  if (!texture_) {
    if (std::abs(std::remainder(angle, 90.0)) > 1e-3) return false;  // a turned plain quad
    const SDL_FRect r = std::abs(std::remainder(angle, 180.0)) > 1e-3 ? SDL_FRect{centre.x - h * 0.5f, centre.y - w * 0.5f, h, w} : dst;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
    ++calls_;
    return true;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
  // The piece's share of the texture, in texels; rows run down.
  const float u0 = std::min(x.s0, x.s1), u1 = std::max(x.s0, x.s1);
  const float v0 = 1 - std::max(y.s0, y.s1), v1 = 1 - std::min(y.s0, y.s1);
  SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))), static_cast<int>(std::lround(v0 * static_cast<float>(th))), 0, 0};
  src.w = std::max(1, static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - src.x);
  src.h = std::max(1, static_cast<int>(std::lround(v1 * static_cast<float>(th))) - src.y);
  SDL_SetTextureColorMod(texture_, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture_, c.a);
  SDL_RenderCopyExF(renderer_, texture_, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_, 255);
  ++calls_;
  return true;
}

void QuadBatch::piece(const QuadCorners& q, const RepeatSpan& x, const RepeatSpan& y, SDL_Color c) {
  {
    const vec2 ax = (q.bottomRight - q.bottomLeft) * (x.t1 - x.t0), ay = (q.topLeft - q.bottomLeft) * (y.t1 - y.t0);
    pixels_ += std::abs(ax.x * ay.y - ax.y * ay.x);
  }
  if (blit_) {
    flush();
    ++quads_;
    if (blitPiece(q, x, y, c)) return;
    --quads_;
  }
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
  for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  ++quads_;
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
