/*
 * Turns tinted, textured parallelograms into SDL draw calls. add() drops what cannot show, starts
 * a new batch when the texture changes and splits the texture window at its seams; piece() then
 * cuts each part to the clip rectangle, counts its pixels and either blits it at once or appends
 * two triangles to the waiting batch. That batch shares one texture and one see-through flag, so a
 * change of texture or clip, and an immediate blit, must flush it first to keep the painting
 * order. Triangles still waiting reach SDL only through flush(), so the last quads need a final
 * call to it.
 */
#include "engine/backend/sdl/quad_batch.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool opaqueTexture(SDL_Texture* t) {
  SDL_BlendMode m = SDL_BLENDMODE_BLEND;
  // A failed query counts as not opaque, which leaves the texture's mode alone in withBlending().
  return t && SDL_GetTextureBlendMode(t, &m) == 0 && m == SDL_BLENDMODE_NONE;
}

// Draws with the texture blended for the call when a see-through tint asks for it (an
// opaque texture's own mode is none).
template <class F>
void withBlending(SDL_Renderer* r, SDL_Texture* t, bool translucent, F&& draw) {
  if (t) {
    // Only a texture whose mode is none is lifted, so putting none back afterwards restores
    // exactly what it had.
    const bool lift = translucent && opaqueTexture(t);
    if (lift) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    draw();
    if (lift) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return;
  }
  // Without a texture SDL takes the renderer's own draw blend mode, which is shared with other
  // drawing and so is saved and put back.
  SDL_BlendMode before = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(r, &before);
  SDL_SetRenderDrawBlendMode(r, translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  draw();
  SDL_SetRenderDrawBlendMode(r, before);
}

}  // namespace

bool fullyOpaque(SDL_Surface* s) {
  if (!s) return false;
  if (!s->format->Amask) return true;
  // Some surfaces (RLE ones) have readable pixels only while locked. If the lock fails the answer
  // is false, which costs a blended draw but does not change the picture.
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  const int bpp = s->format->BytesPerPixel;
  for (int y = 0; y < s->h && opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    if (bpp == 4) {
      // Four-byte pixels are tested against the mask without decoding: with mask 0xFF000000,
      // 0xFF102030 passes and 0xFE102030 ends the search.
      const Uint32 mask = s->format->Amask;
      const auto* px = reinterpret_cast<const Uint32*>(row);
      for (int x = 0; x < s->w; ++x)
        if ((px[x] & mask) != mask) {
          opaque = false;
          break;
        }
    } else {
      for (int x = 0; x < s->w; ++x) {
        Uint32 v = 0;
        SDL_memcpy(&v, row + x * bpp, static_cast<size_t>(bpp));
        Uint8 r, g, b, a;
        // SDL widens narrower alpha to 0..255, so a full 4-bit alpha of 15 also reads as 255.
        SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
        if (a != 255) {
          opaque = false;
          break;
        }
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// Clips the polygon against one side at a time, each pass feeding the next, and measures what is
// left with the shoelace formula.
double areaInside(const QuadCorners& q, const SDL_Rect& r) {
  // The parallelogram cut by each side of the rectangle in turn, then its area.
  std::vector<vec2> poly{q.bottomLeft, q.bottomRight, q.bottomRight + (q.topLeft - q.bottomLeft), q.topLeft};
  const float lo[2] = {static_cast<float>(r.x), static_cast<float>(r.y)};
  const float hi[2] = {static_cast<float>(r.x + r.w), static_cast<float>(r.y + r.h)};
  std::vector<vec2> next;
  for (int side = 0; side < 4 && !poly.empty(); ++side) {
    // Sides 0 to 3 are low x, low y, high x and high y.
    const int axis = side % 2;
    const bool upper = side >= 2;
    auto inside = [&](vec2 p) { return upper ? p[axis] <= hi[axis] : p[axis] >= lo[axis]; };
    const float edge = upper ? hi[axis] : lo[axis];
    next.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
      if (inside(a)) next.push_back(a);
      // An edge that crosses the side adds the crossing point. The ends lie on different sides, so
      // the divisor is not zero; from x = -2 to x = 6 with the side at 0 the factor is 2 / 8 =
      // 0.25.
      if (inside(a) != inside(b)) next.push_back(a + (b - a) * ((edge - a[axis]) / (b[axis] - a[axis])));
    }
    poly.swap(next);
  }
  // The sum's sign follows the winding, which a mirrored quad reverses, hence the abs; fewer than
  // three points left give 0.
  double twice = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::abs(twice) * 0.5;
}

// For a = 0.5, b = 2.5 the pieces are t 0..0.25 with s 0.5..1, t 0.25..0.75 with s 0..1, and t
// 0.75..1 with s 0..0.5. Within a piece t0 is below t1 even when the range is reversed;
// cutToClip() relies on that.
int repeatSpans(float a, float b, RepeatSpan* out, int maxSpans) {
  // Shift by whole copies first so that a long-scrolled offset keeps its precision.
  const float shift = std::floor(std::min(a, b));
  a -= shift;
  b -= shift;
  // An empty range would divide by zero below; it becomes one piece that samples a single
  // coordinate throughout.
  if (a == b) {
    const float s = a - std::floor(a);
    out[0] = {0, 1, s, s};
    return 1;
  }
  const float lo = std::min(a, b), hi = std::max(a, b);
  const int first = static_cast<int>(std::floor(lo));
  const int last = static_cast<int>(std::ceil(hi));
  // Keeps the writes within the caller's array: 0.5..64.5 touches 65 copies and, with room for 64,
  // becomes one stretched copy.
  if (last - first > maxSpans) {
    out[0] = {0, 1, 0, 1};
    return 1;
  }
  int n = 0;
  for (int k = first; k < last; ++k) {
    const float c0 = std::max(lo, static_cast<float>(k)), c1 = std::min(hi, static_cast<float>(k + 1));
    // Rounding can leave a sliver at a seam, too thin to show.
    if (c1 - c0 < 1e-6f) continue;
    // Ends of the piece in the order the range runs (a..b), so a reversed range mirrors.
    const float e0 = a < b ? c0 : c1, e1 = a < b ? c1 : c0;
    // For a = 1, b = 0 this gives t 0..1 with s 1..0, the mirrored picture.
    out[n++] = {(e0 - a) / (b - a), (e1 - a) / (b - a), e0 - static_cast<float>(k), e1 - static_cast<float>(k)};
  }
  // A range so short that its pieces were all skipped still yields one, since callers count on at
  // least one.
  if (n == 0) out[n++] = {0, 1, a - std::floor(a), b - std::floor(a)};
  return n;
}

// Waiting quads were cut to the old rectangle, so they are drawn before it changes, under whatever
// clip the renderer has at that moment. Nothing here sets the renderer's own clip; until the first
// call pieces are neither cut nor skipped.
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
    // The test uses the bounding box of the four corners, so a turned quad may pass it and still
    // lie outside; piece() then counts an area of 0 for it.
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
  // The flush must come before the assignment, because flush() draws with texture_.
  if (texture != texture_) {
    flush();
    texture_ = texture;
  }
  const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  if (!texture) {  // a plain quad: texture coordinates do not matter
    piece(q, {0, 1, 0, 1}, {0, 1, 0, 1}, c);
    return;
  }
  // The seams of the two axes are independent: a window two copies wide and three high becomes 2 x
  // 3 = 6 pieces.
  RepeatSpan xs[kMaxRepeats], ys[kMaxRepeats];
  const int nx = repeatSpans(w.left, w.right, xs, kMaxRepeats);
  const int ny = repeatSpans(w.bottom, w.top, ys, kMaxRepeats);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) piece(q, xs[i], ys[j], c);
}

// Draws at once with texture_, so the caller must have flushed the batch. A false return means
// nothing was drawn or changed, and the piece can still go through triangles.
bool QuadBatch::blitPiece(const QuadCorners& q, const RepeatSpan& x, const RepeatSpan& y, SDL_Color c) {
  const vec2 ex = q.bottomRight - q.bottomLeft, ey = q.topLeft - q.bottomLeft;
  const vec2 ax = ex * (x.t1 - x.t0), ay = ey * (y.t1 - y.t0);  // the piece's edges, left-right, bottom-top
  const float w = glm::length(ax), h = glm::length(ay);
  // The dot product bound allows the edges to be about 0.06 degrees off square; pieces thinner
  // than a thousandth of a pixel are refused too.
  if (w < 1e-3f || h < 1e-3f || std::abs(glm::dot(ax, ay)) > 1e-3f * w * h) return false;  // skewed
  const vec2 centre = q.bottomLeft + ex * (x.t0 + x.t1) * 0.5f + ey * (y.t0 + y.t1) * 0.5f;
  // Output y runs down: an unmirrored piece's up edge turns anticlockwise from its right edge.
  const bool mirrored = ax.x * ay.y - ax.y * ay.x > 0;
  // Mirroring by the corners and by swapped texture ends cancel out, hence the comparison. A card
  // turned about y, with right edge (-10, 0) and up edge (0, -20), has cross product 200: it is
  // mirrored, turned by 180 degrees and flipped vertically, which together make a left-right
  // mirror.
  int flip = SDL_FLIP_NONE;
  if (x.s0 > x.s1) flip ^= SDL_FLIP_HORIZONTAL;
  if ((y.s0 > y.s1) != mirrored) flip ^= SDL_FLIP_VERTICAL;
  // SDL turns a copy about the centre of its target when given no other point, so the unturned
  // rectangle is laid round the piece's centre.
  const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  const double angle = std::atan2(ax.y, ax.x) * 180.0 / 3.14159265358979323846;
  if (!texture_) {
    // A filled rectangle cannot be turned, so only multiples of 90 degrees stay here.
    if (std::abs(std::remainder(angle, 90.0)) > 1e-3) return false;  // a turned plain quad
    // A quarter turn swaps the sides: 20 x 10 is filled as 10 x 20 round the same centre.
    const SDL_FRect r = std::abs(std::remainder(angle, 180.0)) > 1e-3 ? SDL_FRect{centre.x - h * 0.5f, centre.y - w * 0.5f, h, w} : dst;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    withBlending(renderer_, nullptr, c.a < 255, [&] { SDL_RenderFillRectF(renderer_, &r); });
    ++calls_;
    return true;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
  // The piece's share of the texture, in texels; rows run down.
  const float u0 = std::min(x.s0, x.s1), u1 = std::max(x.s0, x.s1);
  const float v0 = 1 - std::max(y.s0, y.s1), v1 = 1 - std::min(y.s0, y.s1);
  SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))), static_cast<int>(std::lround(v0 * static_cast<float>(th))), 0, 0};
  // Both ends are rounded and then subtracted, so neighbouring pieces meet at the same texel. The
  // minimum of 1 keeps a very thin share from becoming an empty source.
  src.w = std::max(1, static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - src.x);
  src.h = std::max(1, static_cast<int>(std::lround(v1 * static_cast<float>(th))) - src.y);
  SDL_SetTextureColorMod(texture_, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture_, c.a);
  withBlending(renderer_, texture_, c.a < 255, [&] {
    SDL_RenderCopyExF(renderer_, texture_, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  });
  // Modulation stays on the texture, so it is set back to neutral for its next user; earlier
  // values are not kept.
  SDL_SetTextureColorMod(texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_, 255);
  ++calls_;
  return true;
}

int QuadBatch::cutToClip(const QuadCorners& q, RepeatSpan& x, RepeatSpan& y) const {
  const vec2 ex = q.bottomRight - q.bottomLeft, ey = q.topLeft - q.bottomLeft;
  // The first case is an upright or half-turned quad, the second a quarter-turned one, whose right
  // edge runs along output y.
  const bool exAlongX = std::abs(ex.y) <= 1e-5f * std::abs(ex.x) && std::abs(ey.x) <= 1e-5f * std::abs(ey.y);
  const bool exAlongY = std::abs(ex.x) <= 1e-5f * std::abs(ex.y) && std::abs(ey.y) <= 1e-5f * std::abs(ey.x);
  if (!exAlongX && !exAlongY) return kWhole;
  // Keeps the part of the span whose output coordinate, origin + edge * t, lies in lo..hi;
  // the texture coordinates follow the cut ends.
  auto cut = [](RepeatSpan& s, float origin, float edge, float lo, float hi) {
    // A quad 100 pixels wide starting at x = -25, in a clip of 0..50, keeps t 0.25..0.75. A
    // negative edge gives the bounds in reverse, hence the swap; a zero edge cannot get here
    // because add() drops quads without area.
    float a = (lo - origin) / edge, b = (hi - origin) / edge;
    if (a > b) std::swap(a, b);
    const float t0 = std::max(s.t0, a), t1 = std::min(s.t1, b);
    if (!(t1 > t0)) return false;
    // Texture distance per unit of t; it is negative for a mirrored span, which therefore stays
    // mirrored.
    const float k = (s.s1 - s.s0) / (s.t1 - s.t0);
    s = {t0, t1, s.s0 + k * (t0 - s.t0), s.s0 + k * (t1 - s.t0)};
    return true;
  };
  const float x0 = static_cast<float>(clip_.x), x1 = static_cast<float>(clip_.x + clip_.w);
  const float y0 = static_cast<float>(clip_.y), y1 = static_cast<float>(clip_.y + clip_.h);
  const bool in = exAlongX ? cut(x, q.bottomLeft.x, ex.x, x0, x1) && cut(y, q.bottomLeft.y, ey.y, y0, y1)
                           : cut(x, q.bottomLeft.y, ex.y, y0, y1) && cut(y, q.bottomLeft.x, ey.x, x0, x1);
  return in ? kCut : kOutside;
}

void QuadBatch::piece(const QuadCorners& q, RepeatSpan x, RepeatSpan y, SDL_Color c) {
  const vec2 ex = q.bottomRight - q.bottomLeft, ey = q.topLeft - q.bottomLeft;
  // The blit gets the uncut spans, since blitPiece() rounds its source to whole texels and a cut
  // at texel 2.5 would shift the picture.
  const RepeatSpan wholeX = x, wholeY = y;
  const int cut = hasClip_ ? cutToClip(q, x, y) : kWhole;
  if (cut == kOutside) return;
  {
    const vec2 ax = ex * (x.t1 - x.t0), ay = ey * (y.t1 - y.t0);
    // A piece already cut lies wholly inside, so its plain area is the count; only one left whole
    // needs clipping to be measured.
    if (cut == kWhole && hasClip_) {
      const vec2 o = q.bottomLeft + ex * x.t0 + ey * y.t0;
      pixels_ += areaInside({o, o + ax, o + ay}, clip_);
    } else {
      pixels_ += std::abs(ax.x * ay.y - ax.y * ay.x);
    }
  }
  if (blit_) {  // SDL cuts a blit to the clip rectangle itself, at whole texels
    // Blits are immediate, so skewed pieces still waiting must be drawn first or they would land
    // on top.
    flush();
    ++quads_;
    if (blitPiece(q, wholeX, wholeY, c)) return;
    // Taken back because the triangle path below counts the piece itself.
    --quads_;
  }
  auto vertex = [&](float tx, float ty, float sx, float sy) {
    const vec2 p = q.bottomLeft + ex * tx + ey * ty;
    return SDL_Vertex{{p.x, p.y}, c, {sx, 1.0f - sy}};  // SDL's texture rows run downwards
  };
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(vertex(x.t0, y.t0, x.s0, y.s0));
  vertices_.push_back(vertex(x.t1, y.t0, x.s1, y.s0));
  vertices_.push_back(vertex(x.t1, y.t1, x.s1, y.s1));
  vertices_.push_back(vertex(x.t0, y.t1, x.s0, y.s1));
  // Two triangles share the diagonal from corner 0 to corner 2; with base 4 the indices are 4, 5,
  // 6, 4, 6, 7.
  for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  // One see-through piece makes the whole batch blend; full-alpha plain quads and opaque texels in
  // it look the same either way.
  translucent_ = translucent_ || c.a < 255;
  ++quads_;
}

// With nothing waiting it makes no call and counts none. texture_ stays set, so later quads of
// that texture simply begin a new batch.
void QuadBatch::flush() {
  if (!vertices_.empty()) {
    withBlending(renderer_, texture_, translucent_, [&] {
      SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
    });
    ++calls_;
  }
  vertices_.clear();
  indices_.clear();
  translucent_ = false;
}

}  // namespace eng
