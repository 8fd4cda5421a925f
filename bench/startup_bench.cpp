// Start-up: from a fresh process to the first title frame in the game's window, beside a
// bare SDL window and renderer drawing one frame, in the same run.
//
// Each start runs in a child process made by fork(), so nothing one start built (SDL's
// video and GL state, fonts, pictures, the game's singletons) is there for the next: the
// child starts as the program does from main() and tells the parent through a pipe when its
// first frame has been presented and read back (a one-pixel read waits for the frame to be
// finished, so a renderer that draws late is not flattered), then ends without closing
// anything. The time is the parent's, from just before the fork to that message; the fork
// itself is in both sides. What an exec would add (loading the shared libraries) is not in
// either.
//
//   bare   SDL's video started, a 1280x720 window with the renderer the game asks for
//          (accelerated with vsync, else any), cleared, one rectangle drawn, presented.
//   title  the program's own start (rt::app::startWindowed: the window, the sound backend
//          (whose device opens after the first frame), the OS services, the drawer, the
//          game's world in "MainMenu" with its real pictures), one event pump and the first
//          frame run and drawn.
// The two take turns at going first, with a pause after each start for the X server.
//
// Both sides run with the user's cache folder ($XDG_CACHE_HOME) in a folder of the bench's
// own, and one untimed start of each comes first, ended as a program ends (so that Mesa's
// shader cache is filled as by any earlier run). "warm" leaves the game's pictures there
// (every start is a player's second launch); "cold" removes them before every start (a first
// launch after installing, paying for writing them too). The label counts the title's
// pictures rasterised and read from the cache in its last start.
//
// BM_TitlePictures compares the ways of getting the title's pictures (those its first frame
// drew at 1280x720, as a start keeps them) into memory as RGBA pixels: rasterising
// the SVGs, decoding PNG files of the same pixels, and reading the raw files of the picture
// cache. The files are in the page cache, as on a second start.
//
// The window is on the display of $DISPLAY with SDL's video driver left to SDL (under Xvfb:
// x11). Without a display the bench asks for SDL's offscreen driver and says so in the label.
// The label also names the video driver and renderer of the title side.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bare_window/bare_window.h"
#include "app/options.h"
#include "app/window_main.h"
#include "engine/world/world.h"
#include "engine/backend/sdl/raster_disk_cache.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/sdl/texture_cache.h"
#include "game/game.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The user's cache folder of every start, both sides (Mesa keeps its compiled shaders there
// too, so both find them from their second start on), the game's own part of it, and its
// data folder.
struct Folders {
  fs::path root = fs::temp_directory_path() / ("rt-startup-bench-" + std::to_string(getpid()));
  fs::path cache = root / "cache";
  fs::path gameCache = cache / "rescue-town";
  fs::path data = root / "data";
  fs::path childErrors = root / "child-stderr.txt";
  Folders() {
    fs::create_directories(data);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

const Folders& folders() {
  static const Folders f;
  return f;
}

// SDL's offscreen driver when there is no display to open a window on.
bool noDisplay() { return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"); }

void finish(SDL_Renderer* r) {
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

std::string describe(SDL_Renderer* r) {
  SDL_RendererInfo info;
  const char* video = SDL_GetCurrentVideoDriver();
  return std::string(video ? video : "?") + "/" + (SDL_GetRendererInfo(r, &info) == 0 ? info.name : "?");
}

// A pause after each start (not timed), so that the X server has taken down the window of
// one start before the next opens its own.
constexpr useconds_t kSettle = 50000;

// What a start reports: whether it reached its first frame, and where it drew.
struct Started {
  bool ok = false;
  std::string where;
};

int reportFd = -1;      // in a child: the pipe to the parent
bool tidyExit = false;  // in a child: close everything after the report, as a program does

// In a child: tells the parent how its start went. Then the child ends there and then, so
// that what is timed ends with the first frame (closing the window, the sound device and SDL
// is no part of starting, and with ALSA stopping SDL's audio alone waits up to 0.1 s); or,
// with tidyExit, returns to close everything as the program does when it ends (Mesa writes
// the shaders it compiled to its disk cache then, as after any earlier run of a program).
void report(const Started& s) {
  const std::string msg = std::string(s.ok ? "1" : "0") + s.where;
  ssize_t written = write(reportFd, msg.data(), msg.size());
  (void)written;
  close(reportFd);
  if (!tidyExit || !s.ok) _exit(0);
}

// Runs `start` (which ends by report()) in a fresh child process; the seconds until it has
// its first frame, or a negative number when it failed (its reason in `where`). `cpuSeconds`
// gets the processor time the child spent in all (its threads, user and system, to its exit
// right after the frame): less shaken than the wall time by the other work of a shared
// machine. `tidy`: the child closes everything before it ends (see report()).
double timeInChild(void (*start)(), std::string& where, double* cpuSeconds = nullptr, bool tidy = false) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const Clock::time_point t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    reportFd = fds[1];
    // What the child says (the game's log, SDL's and ALSA's complaints) goes to a file, read
    // back when it fails.
    if (FILE* err = std::fopen(folders().childErrors.c_str(), "w")) {
      dup2(fileno(err), STDERR_FILENO);
      std::fclose(err);
    }
    if (noDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    tidyExit = tidy;
    start();
    SDL_Quit();
    _exit(0);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return -1;
  }
  char buf[256];
  std::string msg;
  ssize_t n = read(fds[0], buf, sizeof buf);
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  while (n > 0) {
    msg.append(buf, static_cast<size_t>(n));
    n = read(fds[0], buf, sizeof buf);
  }
  close(fds[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  usleep(kSettle);
  if (cpuSeconds)
    *cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  if (msg.empty()) {
    where = "the child ended without a frame";
    return -1;
  }
  where = msg.substr(1);
  if (msg[0] == '1') return seconds;
  std::ifstream err(folders().childErrors);
  for (std::string line; std::getline(err, line);)
    if (line.rfind("rescue-town:", 0) == 0 || line.rfind("error:", 0) == 0) where += "; " + line;
  return -1;
}

void bareWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) report({false, SDL_GetError()});
  SDL_Window* w = nullptr;
  SDL_Renderer* r = openBareWindow(w);
  if (!r) report({false, SDL_GetError()});
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(r, 90, 160, 230, 255);
  SDL_RenderClear(r);
  const SDL_Rect box{100, 100, 400, 200};
  SDL_SetRenderDrawColor(r, 230, 60, 50, 255);
  SDL_RenderFillRect(r, &box);
  SDL_RenderPresent(r);
  finish(r);
  report({true, describe(r)});
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
}

void titleWindow() {
  rt::app::Options o;
  o.seed = 1;
  o.dataDir = folders().data.string();
  int code = 0;
  rt::app::WindowedGame game = rt::app::startWindowed(o, code);
  if (!game.world) report({false, "the game did not start (exit code " + std::to_string(code) + ")"});
  game.world->log().setQuiet(true);
  game.window->pump(*game.world);
  game.world->frame(eng::World::kHeadlessDt);  // draws and presents
  finish(game.window->renderer());
  const eng::TextureCache& pictures = game.drawer->textures();
  report({true, describe(game.window->renderer()) + ", pictures: " + std::to_string(pictures.rasterCount()) +
                    " rasterised, " + std::to_string(pictures.diskHitCount()) + " from the cache"});
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Interleaved pairs: a bare window and the title, each in its own child, the one and the
// other first by turns. The iteration's
// time is the title's; the counters give both sides in milliseconds and their ratio, of the
// medians and of the minima, and the ratio of the processor time the two kinds of child
// spent (medians).
void BM_FirstTitleFrameOverBareWindow(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  std::error_code ec;
  fs::remove_all(folders().gameCache, ec);
  std::string where, bareWhere;
  // One untimed start of each side first, ended as a program ends: SDL's and Mesa's own
  // files are then as on any machine that has run the program before, and the warm cache is
  // filled.
  const bool bareStarts = timeInChild(bareWindow, bareWhere, nullptr, true) >= 0;
  if (!bareStarts || timeInChild(titleWindow, where, nullptr, true) < 0) {
    state.SkipWithError((bareStarts ? where : bareWhere).c_str());
    return;
  }
  std::vector<double> bare, title, bareCpu, titleCpu;
  bool bareFirst = true;
  for (auto _ : state) {
    double bc = 0, tc = 0, b = 0, t = 0;
    auto runBare = [&] { b = timeInChild(bareWindow, bareWhere, &bc); };
    auto runTitle = [&] {
      if (!warm) fs::remove_all(folders().gameCache, ec);
      t = timeInChild(titleWindow, where, &tc);
    };
    // The order turns each time: a start just after the other's exit finds the X server
    // still taking down the other's window and GL context.
    if (bareFirst) {
      runBare();
      runTitle();
    } else {
      runTitle();
      runBare();
    }
    bareFirst = !bareFirst;
    if (b < 0 || t < 0) {
      state.SkipWithError((b < 0 ? bareWhere : where).c_str());
      return;
    }
    bare.push_back(b);
    title.push_back(t);
    bareCpu.push_back(bc);
    titleCpu.push_back(tc);
    state.SetIterationTime(t);
  }
  const double bm = median(bare), tm = median(title);
  const double bmin = *std::min_element(bare.begin(), bare.end()), tmin = *std::min_element(title.begin(), title.end());
  state.counters["bare_med_ms"] = bm * 1e3;
  state.counters["bare_min_ms"] = bmin * 1e3;
  state.counters["title_med_ms"] = tm * 1e3;
  state.counters["title_min_ms"] = tmin * 1e3;
  state.counters["ratio_med"] = tm / bm;
  state.counters["ratio_min"] = tmin / bmin;
  state.counters["cpu_ratio_med"] = median(titleCpu) / median(bareCpu);
  state.SetLabel(std::string(warm ? "warm cache " : "cold cache ") + where + (noDisplay() ? " (no display: offscreen)" : "") +
                 " bare: " + bareWhere);
}
BENCHMARK(BM_FirstTitleFrameOverBareWindow)
    ->ArgName("warm")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

struct TitlePicture {
  std::string name;
  int bucketW = 0, bucketH = 0;
  std::string svg;
  std::string png;  // a PNG file of the same pixels
};

// The pictures of the title's first frame, as a start keeps them (one file "NAME-WxH.px" a
// picture and bucket), with their SVG texts and PNG copies; empty when no start could be made.
const std::vector<TitlePicture>& titlePictures() {
  static const std::vector<TitlePicture> pictures = [] {
    std::vector<TitlePicture> out;
    std::string where;
    std::error_code ec;
    fs::remove_all(folders().gameCache, ec);
    if (timeInChild(titleWindow, where, nullptr, true) < 0) return out;
    const fs::path kept = folders().gameCache / "pictures";
    const eng::RasterDiskCache cache(kept.string());
    const fs::path pngs = folders().root / "png";
    fs::create_directories(pngs);
    for (const auto& f : fs::directory_iterator(kept)) {
      const std::string file = f.path().stem().string();
      const size_t dash = file.rfind('-'), x = file.rfind('x');
      if (f.path().extension() != ".px" || dash == std::string::npos || x == std::string::npos || x < dash) continue;
      TitlePicture p{file.substr(0, dash), std::atoi(file.c_str() + dash + 1), std::atoi(file.c_str() + x + 1), "", ""};
      p.svg = readFile(rt::assetDir() + "/sprites/" + p.name + ".svg");
      eng::RasterDiskCache::Pixels px;
      if (!cache.load(p.name, p.svg, p.bucketW, p.bucketH, px)) continue;
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.get(), px.width, px.height, 32, px.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32);
      p.png = (pngs / (std::to_string(out.size()) + ".png")).string();
      const bool saved = s && IMG_SavePNG(s, p.png.c_str()) == 0;
      if (s) SDL_FreeSurface(s);
      if (saved) out.push_back(std::move(p));
    }
    return out;
  }();
  return pictures;
}

void BM_TitlePictures(benchmark::State& state) {
  const int way = static_cast<int>(state.range(0));
  const auto& pictures = titlePictures();
  if (pictures.empty()) {
    state.SkipWithError("no title pictures kept");
    return;
  }
  const eng::RasterDiskCache cache((folders().gameCache / "pictures").string());
  double bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const TitlePicture& p : pictures) {
      int w = 0, h = 0;
      if (way == 0) {
        SDL_RWops* rw = SDL_RWFromConstMem(p.svg.data(), static_cast<int>(p.svg.size()));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, p.bucketW, p.bucketH);
        SDL_RWclose(rw);
        if (s) w = s->w, h = s->h, SDL_FreeSurface(s);
      } else if (way == 1) {
        SDL_Surface* s = IMG_Load(p.png.c_str());
        if (s) w = s->w, h = s->h, SDL_FreeSurface(s);
      } else {
        eng::RasterDiskCache::Pixels px;
        if (cache.load(p.name, p.svg, p.bucketW, p.bucketH, px)) w = px.width, h = px.height;
      }
      if (w == 0) {
        state.SkipWithError(("cannot load " + p.name).c_str());
        return;
      }
      bytes += 4.0 * w * h;
    }
  }
  state.counters["pictures"] = static_cast<double>(pictures.size());
  state.counters["rgba_mb"] = bytes / (1024 * 1024);
  const char* ways[] = {"rasterise SVG", "decode PNG", "read raw cache file"};
  state.SetLabel(ways[way]);
}
BENCHMARK(BM_TitlePictures)->ArgName("way")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
