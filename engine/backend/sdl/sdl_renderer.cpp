#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <glm/gtc/matrix_transform.hpp>

#include "engine/world/world.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/backend/sdl/ad_overlay.h"
#include "engine/backend/sdl/quad_batch.h"
#include "engine/backend/sdl/text_cache.h"
#include "engine/backend/sdl/png_file.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui/canvas.h"
#include "engine/render/ui/image.h"
#include "engine/render/ui/raycaster.h"
#include "engine/render/ui/rect_transform.h"
#include "engine/render/ui/selectable.h"
#include "engine/render/ui/text.h"

namespace eng {

namespace {

// Hands the free pages the C library holds back to the system. Rasterising a picture
// passes through big short-lived buffers (the SVG's pixels, the renderer's upload) and a
// scene change frees the textures of the pictures left behind; glibc serves such blocks from
// its main heap once a big one has been freed, and keeps what is freed there resident. Done
// only after frames that made or freed pictures: a steady frame neither pays for it nor
// gives a big block back only to ask for it again.
void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Screen pixels (origin bottom-left) to output pixels (origin top-left of the output).
mat4 screenToOutput(const Letterbox& box, vec2 screen) {
  mat4 m(1.0f);
  m[0][0] = screen.x > 0 ? static_cast<float>(box.width) / screen.x : 1.0f;
  m[1][1] = screen.y > 0 ? -static_cast<float>(box.height) / screen.y : -1.0f;
  m[3][0] = static_cast<float>(box.x);
  m[3][1] = static_cast<float>(box.y + box.height);
  return m;
}

// World points to screen pixels through an orthographic camera (z is dropped when drawn).
mat4 worldToScreen(const Camera& cam) {
  const Rect p = cam.pixelRect();
  const vec2 view = cam.viewSize();
  const Transform& t = cam.transform();
  mat4 m(1.0f);
  m = glm::translate(m, vec3(p.center(), 0.0f));
  m = glm::scale(m, vec3(view.x != 0 ? p.width / view.x : 0, view.y != 0 ? p.height / view.y : 0, 1.0f));
  m = m * glm::mat4_cast(glm::inverse(t.rotation()));
  return glm::translate(m, -t.position());
}

QuadCorners project(const mat4& m, const Rect& r) {
  auto at = [&](float x, float y) { return vec2(m * vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.xMax(), r.y), at(r.x, r.yMax())};
}

const std::string& pictureName(const Sprite& s) { return s.texture.empty() ? s.name : s.texture; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target, const std::string& assetDir) : target_(target) {
  std::vector<std::string> fontFolders{assetDir + "/fonts"};
  for (std::string& f : TextCache::systemFontFolders()) fontFolders.push_back(std::move(f));
  textures_ = std::make_unique<TextureCache>(target_, assetDir + "/sprites");
  texts_ = std::make_unique<TextCache>(target_, std::move(fontFolders));
  SDL_RendererInfo info;
  const bool software = SDL_GetRendererInfo(target_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  batch_ = std::make_unique<QuadBatch>(target_, software);
  ads_ = std::make_unique<AdOverlay>(target_, *texts_);
}

SdlRenderer::~SdlRenderer() {
  if (kept_) SDL_FreeSurface(kept_);
  if (puff_) SDL_DestroyTexture(puff_);
}

void SdlRenderer::setBlitRectangles(bool on) { batch_->setBlitRectangles(on); }

Letterbox SdlRenderer::area() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(target_, &w, &h);
  return Letterbox::fit(w, h);
}

void SdlRenderer::clip(const Rect& s) {
  const mat4& m = screenToOutput_;
  const vec2 a = vec2(m * vec4(s.x, s.yMax(), 0, 1)), b = vec2(m * vec4(s.xMax(), s.y, 0, 1));
  SDL_Rect r{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), 0, 0};
  r.w = static_cast<int>(std::lround(b.x)) - r.x;
  r.h = static_cast<int>(std::lround(b.y)) - r.y;
  batch_->setClip(r);
  SDL_RenderSetClipRect(target_, &r);
  clip_ = Rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h));
}

void SdlRenderer::draw(World& world) {
  ads_->update(world);
  if (!drawing_) return;
  log_ = &world.log();
  batch_->resetCounts();
  const Letterbox box = area();
  lastBox_ = box;
  SDL_RenderSetClipRect(target_, nullptr);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  const bool sky = world.renderSettings().skybox.has_value();
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(target_, &outW, &outH);
  if (!sky || box.width != outW || box.height != outH) SDL_RenderClear(target_);  // a sky covers it all

  textures_->setScreenSize(box.width, box.height);
  const vec2 screen = world.screenSize();
  // Everything below is in screen pixels of the world; this maps them into the letterbox.
  screenToOutput_ = screenToOutput(box, screen);
  const mat4& toOutput = screenToOutput_;
  if (sky) drawSky(world, box);

  // What to draw comes from the world's lists, kept as components come and go.
  DrawList& list = world.drawList();
  std::vector<Camera*> cameras;
  list.cameras(cameras);
  std::vector<Canvas*> canvases;
  list.canvases(canvases);
  tints_.clear();
  std::vector<Selectable*> selectables;
  list.selectables(selectables);
  for (const Selectable* s : selectables)
    if (const Graphic* g = s->targetGraphic.get()) tints_.emplace_back(g, s->tint());

  for (const Camera* cam : cameras) drawCameraView(*cam, list, canvases, !sky, toOutput);
  // Canvases without a camera: one world unit is one screen pixel.
  clip(Rect(0, 0, screen.x, screen.y));
  for (const Canvas* c : canvases)
    if (!c->camera()) drawCanvas(*c, toOutput);
  batch_->flush();
  ads_->draw(world, toOutput);
  SDL_RenderSetClipRect(target_, nullptr);

  // The first frame of a new scene has asked for every picture it shows: the rest belonged
  // to the scene that was left (full-screen backgrounds among them) and go now rather than
  // after kKeepFrames.
  if (world.sceneLoadCount() != drawnSceneLoads_) {
    if (drawnSceneLoads_ >= 0) textures_->dropUnusedThisFrame();
    drawnSceneLoads_ = world.sceneLoadCount();
  }
  textures_->endFrame();
  texts_->endFrame();
  if (const int changes = textures_->rasterCount() + textures_->diskHitCount() + textures_->freedCount();
      changes != pictureChanges_) {
    pictureChanges_ = changes;
    returnFreedMemory();
    ++stats_.memoryReturns;
  }
  ++stats_.frames;
  stats_.quads = batch_->quadCount();
  stats_.calls = batch_->callCount();
  stats_.pixels = batch_->pixelCount();
  drewOnce_ = true;
  if (keepFrames_) capture(box);
  SDL_RenderPresent(target_);
}

void SdlRenderer::drawSky(World& world, const Letterbox& box) {
  const Material& m = *world.renderSettings().skybox;
  const SDL_Rect all{box.x, box.y, box.width, box.height};
  const vec2 o(static_cast<float>(box.x), static_cast<float>(box.y));
  const vec2 w(static_cast<float>(box.width), 0), h(0, static_cast<float>(box.height));
  const QuadCorners q{o + h, o + h + w, o};
  const TexWindow win{m.mainTextureOffset.x, m.mainTextureOffset.x + m.mainTextureScale.x, m.mainTextureOffset.y,
                      m.mainTextureOffset.y + m.mainTextureScale.y};
  batch_->setClip(all);
  clip_ = Rect(o.x, o.y, w.x, h.y);
  SDL_Texture* tex = m.mainTexture.empty() ? nullptr : addPicture(m.mainTexture, q, win, m.color);
  // The colour shows only where the picture lets it through: an opaque picture at full alpha
  // covers it all. The picture waits in the batch until the flush below, so the colour is
  // filled under it.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (!tex || m.color.a < 1 || SDL_GetTextureBlendMode(tex, &mode) != 0 || mode != SDL_BLENDMODE_NONE) {
    SDL_SetRenderDrawColor(target_, byte(m.color.r), byte(m.color.g), byte(m.color.b), 255);
    SDL_RenderFillRect(target_, &all);
  }
  batch_->flush();
}

void SdlRenderer::drawCameraView(const Camera& cam, DrawList& list, const std::vector<Canvas*>& canvases, bool clear,
                                 const mat4& toOutput) {
  const Rect view = cam.pixelRect();
  if (view.width <= 0 || view.height <= 0) return;
  clip(view);
  if (clear) {
    SDL_Rect r;
    SDL_RenderGetClipRect(target_, &r);
    const Color& c = cam.backgroundColor;
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, byte(c.r), byte(c.g), byte(c.b), 255);
    SDL_RenderFillRect(target_, &r);
  }
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);  // plain quads blend too
  const mat4 toScreen = worldToScreen(cam);
  const mat4 m = toOutput * toScreen;
  // What lies wholly outside the camera's view is passed over (it would leave no pixel).
  ViewBox seen;
  list.drawables(DrawList::viewOf(toScreen, view, seen) ? &seen : nullptr, visible_);
  for (const Drawable* d : visible_) drawDrawable(*d, m);
  for (const Canvas* c : canvases)
    if (c->camera() == &cam) drawCanvas(*c, m);
  batch_->flush();
}

namespace {

// One axis of a quad cut to a part of its picture: the quad runs over texture coordinates
// a..b (in copies of the picture) from its edge t = 0 to t = 1; the part's copy starts at
// `copy` and holds p0..p1 of it. Narrows t0..t1 to where the part is and sets the part's
// own coordinates (0..1) at those ends.
void cutAxis(float a, float b, float copy, float p0, float p1, float& t0, float& t1, float& at0, float& at1) {
  const float ta = (copy + p0 - a) / (b - a), tb = (copy + p1 - a) / (b - a);
  t0 = std::clamp(std::min(ta, tb), 0.0f, 1.0f);
  t1 = std::clamp(std::max(ta, tb), 0.0f, 1.0f);
  auto own = [&](float t) { return (a + (b - a) * t - copy - p0) / (p1 - p0); };
  at0 = own(t0);
  at1 = own(t1);
}

// The shown range lo..hi of texture coordinates as a part of one copy; false when it spans
// more than one copy (or the quad samples one line of the texture).
bool withinOneCopy(float a, float b, float lo, float hi, float& copy, float& p0, float& p1) {
  if (std::abs(b - a) < 1e-6f) return false;
  copy = std::floor(lo);
  if (hi > copy + 1 + 1e-4f) return false;
  p0 = std::clamp(lo - copy, 0.0f, 1.0f);
  p1 = std::clamp(hi - copy, 0.0f, 1.0f);
  return p1 > p0;
}

}  // namespace

SDL_Texture* SdlRenderer::addPicture(const std::string& name, const QuadCorners& q, const TexWindow& w, Color color) {
  if (name.empty()) {
    batch_->add(nullptr, q, w, color);
    return nullptr;
  }
  const vec2 ex = q.bottomRight - q.bottomLeft, ey = q.topLeft - q.bottomLeft;
  // The size one copy of the picture covers on the screen.
  const float rx = std::max(std::abs(w.right - w.left), 1.0f / QuadBatch::kMaxRepeats);
  const float ry = std::max(std::abs(w.top - w.bottom), 1.0f / QuadBatch::kMaxRepeats);
  const vec2 px(glm::length(ex) / rx, glm::length(ey) / ry);
  // The part of the quad inside the clip, as fractions of its edges (the clip's corners
  // taken back through the quad's own axes).
  float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::abs(det) > 1e-4f && clip_.width > 0 && clip_.height > 0) {
    s0 = t0 = std::numeric_limits<float>::max();
    s1 = t1 = std::numeric_limits<float>::lowest();
    for (const vec2 c : {vec2(clip_.x, clip_.y), vec2(clip_.xMax(), clip_.y), vec2(clip_.x, clip_.yMax()),
                         vec2(clip_.xMax(), clip_.yMax())}) {
      const vec2 d = c - q.bottomLeft;
      const float s = (d.x * ey.y - d.y * ey.x) / det, t = (ex.x * d.y - ex.y * d.x) / det;
      s0 = std::min(s0, s), s1 = std::max(s1, s), t0 = std::min(t0, t), t1 = std::max(t1, t);
    }
    s0 = std::max(s0, 0.0f), s1 = std::min(s1, 1.0f), t0 = std::max(t0, 0.0f), t1 = std::min(t1, 1.0f);
    if (s1 <= s0 || t1 <= t0) return nullptr;  // wholly outside: not drawn, so not rasterised either
  }
  // What shows, in the picture's own coordinates, where it lies within one copy.
  const float u0 = w.left + (w.right - w.left) * s0, u1 = w.left + (w.right - w.left) * s1;
  const float v0 = w.bottom + (w.top - w.bottom) * t0, v1 = w.bottom + (w.top - w.bottom) * t1;
  float copyX = 0, copyY = 0;
  PicturePart shown;
  const bool oneX = withinOneCopy(w.left, w.right, std::min(u0, u1), std::max(u0, u1), copyX, shown.left, shown.right);
  const bool oneY = withinOneCopy(w.bottom, w.top, std::min(v0, v1), std::max(v0, v1), copyY, shown.bottom, shown.top);
  if (!oneX) shown.left = 0, shown.right = 1;
  if (!oneY) shown.bottom = 0, shown.top = 1;
  const PictureTexture pic = textures_->get(name, px, shown, *log_);
  const PicturePart& part = pic.part;
  if (part.whole()) {
    batch_->add(pic.texture, q, w, color);
    return pic.texture;
  }
  // The texture holds a part of the picture: draw the quad over that part only (the rest of
  // it lies outside the clip).
  float a0 = 0, a1 = 1, b0 = 0, b1 = 1;
  TexWindow cut = w;
  if (part.left > 0 || part.right < 1) cutAxis(w.left, w.right, copyX, part.left, part.right, a0, a1, cut.left, cut.right);
  if (part.bottom > 0 || part.top < 1)
    cutAxis(w.bottom, w.top, copyY, part.bottom, part.top, b0, b1, cut.bottom, cut.top);
  const QuadCorners piece{q.bottomLeft + ex * a0 + ey * b0, q.bottomLeft + ex * a1 + ey * b0,
                          q.bottomLeft + ex * a0 + ey * b1};
  batch_->add(pic.texture, piece, cut, color);
  return pic.texture;
}

void SdlRenderer::drawDrawable(const Drawable& d, const mat4& worldToOutput) {
  if (const auto* ps = dynamic_cast<const ParticleSystem*>(&d)) return drawParticles(*ps, worldToOutput);
  if (const auto* line = dynamic_cast<const LineRenderer*>(&d)) return drawLine(*line, worldToOutput);
  const Rect r = d.localRect();
  if (r.width == 0 || r.height == 0) return;
  const Material& mat = d.material;
  TexWindow w{mat.mainTextureOffset.x, mat.mainTextureOffset.x + mat.mainTextureScale.x, mat.mainTextureOffset.y,
              mat.mainTextureOffset.y + mat.mainTextureScale.y};
  const std::string* name = &mat.mainTexture;
  if (const auto* s = dynamic_cast<const SpriteRenderer*>(&d)) {
    if (!s->sprite) return;
    if (name->empty()) name = &pictureName(*s->sprite);
    if (s->flipX) std::swap(w.left, w.right);
    if (s->flipY) std::swap(w.bottom, w.top);
  }
  addPicture(*name, project(worldToOutput * d.transform().localToWorld(), r), w, d.drawColor());
}

SDL_Texture* SdlRenderer::puff() {
  if (puff_) return puff_;
  constexpr int kSize = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Solid in the middle, fading over the outer half of the radius.
      const float a = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
      px[y * (s->pitch / 4) + x] = (Uint32(byte(a * a * (3 - 2 * a))) << 24) | 0x00FFFFFFu;
    }
  puff_ = SDL_CreateTextureFromSurface(target_, s);
  SDL_FreeSurface(s);
  if (puff_) SDL_SetTextureBlendMode(puff_, SDL_BLENDMODE_BLEND);
  return puff_;
}

void SdlRenderer::drawParticles(const ParticleSystem& ps, const mat4& worldToOutput) {
  if (ps.particleCount() == 0) return;
  const auto& sprites = ps.textureSheet.sprites;
  // Output pixels per world unit, for the size the pictures are rasterised at.
  const float unit = glm::length(vec2(worldToOutput[0]));
  float largest = 0;
  for (const Particle& p : ps.particles()) largest = std::max(largest, ps.currentSize(p));
  if (largest <= 0) return;
  const Color tint = ps.material.color;
  std::vector<SDL_Texture*> textures(sprites.size(), nullptr);
  for (const Particle& p : ps.particles()) {
    const float size = ps.currentSize(p);
    if (size <= 0) continue;
    const Sprite* sprite = sprites.empty() ? nullptr : sprites[static_cast<size_t>(p.sprite) % sprites.size()].get();
    vec2 half(size * 0.5f);
    SDL_Texture* tex = nullptr;
    if (sprite) {
      const vec2 px = sprite->pixelSize;
      if (px.x > 0 && px.y > 0) half = px.x >= px.y ? vec2(half.x, half.y * px.y / px.x) : vec2(half.x * px.x / px.y, half.y);
      SDL_Texture*& t = textures[static_cast<size_t>(p.sprite) % sprites.size()];
      if (!t) t = textures_->get(pictureName(*sprite), vec2(largest * unit), *log_);
      tex = t;
    } else {
      tex = puff();
    }
    const vec3 c = ps.worldPosition(p);
    auto at = [&](float x, float y) { return vec2(worldToOutput * vec4(c.x + x, c.y + y, c.z, 1.0f)); };
    const QuadCorners q{at(-half.x, -half.y), at(half.x, -half.y), at(-half.x, half.y)};
    batch_->add(tex, q, {}, times(ps.currentColor(p), tint));
  }
}

void SdlRenderer::drawLine(const LineRenderer& line, const mat4& worldToOutput) {
  const int n = line.positionCount();
  if (n < 2) return;
  // Each point gets two vertices, either side of the line along the mitred normal of the
  // segments that meet there, so the strip has no gaps at its bends.
  std::vector<vec2> pts(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts[static_cast<size_t>(i)] = vec2(line.worldPoint(i));
  auto normalOf = [](vec2 a, vec2 b) {
    const vec2 d = b - a;
    const float len = glm::length(d);
    return len > 1e-6f ? vec2(-d.y, d.x) / len : vec2(0.0f);
  };
  const Color c = line.drawColor();
  const SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  std::vector<SDL_Vertex> verts;
  verts.reserve(static_cast<size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    const vec2 before = i > 0 ? normalOf(pts[k - 1], pts[k]) : vec2(0.0f);
    const vec2 after = i + 1 < n ? normalOf(pts[k], pts[k + 1]) : vec2(0.0f);
    vec2 nrm = before + after;
    float scale = 1;
    if (glm::length(nrm) < 1e-6f) {
      nrm = glm::length(after) > 0 ? after : before;
    } else {
      nrm = glm::normalize(nrm);
      const vec2 ref = glm::length(after) > 0 ? after : before;
      scale = 1.0f / std::max(glm::dot(nrm, ref), 0.25f);  // a sharp bend's mitre stays bounded
    }
    const vec2 off = nrm * (line.widthAt(i) * 0.5f * scale);
    for (const vec2& p : {pts[k] + off, pts[k] - off}) {
      const vec2 o = vec2(worldToOutput * vec4(p, 0.0f, 1.0f));
      verts.push_back({{o.x, o.y}, col, {0, 0}});
    }
  }
  std::vector<int> idx;
  idx.reserve(static_cast<size_t>(n - 1) * 6);
  for (int i = 0; i + 1 < n; ++i) {
    const int a = 2 * i;
    for (int v : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) idx.push_back(v);
  }
  batch_->flush();  // keep the drawing order with the quads before it
  SDL_RenderGeometry(target_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void SdlRenderer::drawCanvas(const Canvas& c, const mat4& worldToOutput) {
  for (const Graphic* g : ui::graphicsOf(c)) {
    Color tint = Color::white();
    for (const auto& [graphic, t] : tints_)
      if (graphic == g) tint = t;
    const mat4 m = worldToOutput * g->transform().localToWorld();
    if (const auto* img = dynamic_cast<const Image*>(g))
      drawImage(*img, m, tint);
    else if (const auto* text = dynamic_cast<const Text*>(g))
      drawText(*text, m, tint);
  }
}

void SdlRenderer::drawImage(const Image& img, const mat4& m, Color tint) {
  const RectTransform* rt = img.rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  if (img.preserveAspect && img.sprite && img.sprite->pixelSize.x > 0 && img.sprite->pixelSize.y > 0 &&
      r.width > 0 && r.height > 0) {
    const float aspect = img.sprite->pixelSize.x / img.sprite->pixelSize.y;
    const vec2 c = r.center();
    const vec2 size = aspect > r.width / r.height ? vec2(r.width, r.width / aspect) : vec2(r.height * aspect, r.height);
    r = Rect(c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y);
  }
  TexWindow w;
  if (img.type == Image::Type::Filled) {
    r.width *= img.fillAmount();
    w.right = img.fillAmount();
  }
  if (r.width <= 0 || r.height <= 0) return;
  static const std::string kNone;
  addPicture(img.sprite ? pictureName(*img.sprite) : kNone, project(m, r), w, times(img.color, tint));
}

void SdlRenderer::drawText(const Text& t, const mat4& m, Color tint) {
  const RectTransform* rt = t.rectTransform();
  if (!rt || t.text.empty()) return;
  const Rect r = rt->rect();
  // Output pixels per local unit along the element's own axes.
  const float ux = glm::length(vec2(m[0])), uy = glm::length(vec2(m[1]));
  if (ux < 1e-6f || uy < 1e-6f) return;
  const int px = std::clamp(static_cast<int>(std::lround(static_cast<float>(t.fontSize) * uy)), 0, 2048);
  const int wrap = r.width > 0 ? static_cast<int>(r.width * ux) : 0;
  const TextPicture pic = texts_->get(t.font, t.text, px, wrap, t.alignment, *log_);
  if (!pic.texture) return;
  const float w = static_cast<float>(pic.width) / ux, h = static_cast<float>(pic.height) / uy;
  const int column = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
  const float x = column == 0 ? r.x : column == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
  const float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h * 0.5f : r.y;
  batch_->add(pic.texture, project(m, Rect(x, y, w, h)), {}, times(t.color, tint));
}

bool SdlRenderer::capture(const Letterbox& box) {
  if (box.width <= 0 || box.height <= 0) return false;
  if (kept_ && (kept_->w != box.width || kept_->h != box.height)) {
    SDL_FreeSurface(kept_);
    kept_ = nullptr;
  }
  if (!kept_) kept_ = SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!kept_) return false;
  const SDL_Rect r{box.x, box.y, box.width, box.height};
  return SDL_RenderReadPixels(target_, &r, SDL_PIXELFORMAT_ARGB8888, kept_->pixels, kept_->pitch) == 0;
}

bool SdlRenderer::saveLastFrame(const std::string& path, std::string& error) {
  if (!drewOnce_) {
    error = "no frame has been drawn";
    return false;
  }
  if (!keepFrames_ && !capture(lastBox_)) {
    error = std::string("the frame cannot be read back (") + SDL_GetError() + ")";
    return false;
  }
  return savePng(kept_, path, error);
}

}  // namespace eng
