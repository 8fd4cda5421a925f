#!/usr/bin/env bash
# The game in a web browser (WebAssembly), built from Debian's packages alone.
#
#   tools/web.sh           installs what is missing, builds the browser game into build/web
#                          and serves it on http://127.0.0.1:8080/ (PORT=N for another port)
#   tools/web.sh --build   only installs and builds
#   tools/web.sh --test    builds, then plays it in headless Chromium (web/test.cjs): real
#                          touch, mouse and key events, the game's trace read from the page
#
# The libraries (SDL2, SDL2_image, SDL2_ttf, FreeType, Box2D) are built from Debian's source
# packages by tools/web-libs.sh, once: the prefix is kept in RT_WEB_CACHE (default
# ~/.cache/rescue-town-web), keyed by the packages' versions and that script.
# JOBS=N builds N at a time (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=serve
case "${1:-}" in
  --build) mode=build ;;
  --test) mode=test ;;
  -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  "") ;;
  *) echo "tools/web.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac
jobs="${JOBS:-$(nproc)}"
out="$root/build/web"
mkdir -p "$out"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "tools/web.sh: not root and no sudo: cannot install packages" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
apt_updated=0
apt_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  if ((!apt_updated)); then "${sudo_cmd[@]}" apt-get update -q >/dev/null; apt_updated=1; fi
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# The native build's packages (glm and nlohmann-json headers, espeak-ng and a native
# compiler for the sounds), Emscripten, the source-package tools and the test's browser.
tools/install-deps.sh
apt_install emscripten dpkg-dev python3
[ "$mode" = test ] && apt_install chromium
# Debian's npm package conflicts with a node installed otherwise: look for the commands.
if ! command -v node >/dev/null 2>&1 || { [ "$mode" = test ] && ! command -v npm >/dev/null 2>&1; }; then
  apt_install nodejs npm
fi
# emcc's JavaScript parts need the modules of Debian's node packages.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Source packages need deb-src lines.
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "Adding deb-src sources for $codename"
  "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/rescue-town-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  "${sudo_cmd[@]}" apt-get update -q >/dev/null
  apt_updated=1
fi

# The libraries, from an empty cache or from the cache.
src_packages=(libsdl2 libsdl2-image libsdl2-ttf freetype box2d)
source_uris() { apt-get source --print-uris "${src_packages[@]}" 2>/dev/null | grep "\.dsc'" | awk '{print $2}' | sort; }
uris=$(source_uris || true)
if [ -z "$uris" ] && ((!apt_updated)); then  # the deb-src lists may not be fetched yet
  "${sudo_cmd[@]}" apt-get update -q >/dev/null
  apt_updated=1
  uris=$(source_uris || true)
fi
[ -n "$uris" ] || { echo "tools/web.sh: apt-get source finds no source of ${src_packages[*]}" >&2; exit 1; }
key=$( { echo "$uris"; cat tools/web-libs.sh; emcc --version | head -n 1; } | sha256sum | cut -c1-16)
cache="${RT_WEB_CACHE:-$HOME/.cache/rescue-town-web}"
prefix="$cache/libs-$key"
if [ ! -f "$prefix/.done" ]; then
  echo "Building the libraries for WebAssembly into $prefix (once for these package versions)"
  srcdir="$cache/src-$key"
  rm -rf "$srcdir"
  mkdir -p "$srcdir"
  (cd "$srcdir" && apt-get source -q "${src_packages[@]}" >apt-source.log 2>&1) ||
    { tail -n 20 "$srcdir/apt-source.log"; exit 1; }
  JOBS=$jobs tools/web-libs.sh "$srcdir" "$prefix"
  rm -rf "$srcdir"
  touch "$prefix/.done"
fi

# The sounds are made by native tools (a synthesiser and espeak-ng) in a native build of
# their own.
cmake -S . -B "$out/native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRT_BUILD_TESTS=OFF -DRT_BUILD_BENCH=OFF >/dev/null
cmake --build "$out/native" --target sounds -j"$jobs" >/dev/null

# The game.
emcmake cmake -S . -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRT_BUILD_TESTS=OFF -DRT_BUILD_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DRT_WEB_SOUND_DIR="$out/native/sounds" >/dev/null
cmake --build "$out/game" -j"$jobs"
site="$out/site"
rm -rf "$site"
mkdir -p "$site"
cp "$out/game/rescue-town.js" "$out/game/rescue-town.wasm" "$out/game/rescue-town.data" "$site/"
cp web/index.html "$site/index.html"
cp assets/sprites/vehicle_firetruck.svg "$site/loading.svg"  # the loading picture
sizes() {
  local f
  for f in rescue-town.wasm rescue-town.js rescue-town.data; do
    printf '  %-18s %6d KB, %6d KB gzipped\n' "$f" $(($(stat -c %s "$site/$f") / 1024)) $(($(gzip -6 -c "$site/$f" | wc -c) / 1024))
  done
}
echo "The browser game is in $site:"
sizes

case "$mode" in
  build) exit 0 ;;
  serve)
    port="${PORT:-8080}"
    echo "Serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
    ;;
  test)
    puppeteer=24.43.1
    if ! grep -qs "\"version\": \"$puppeteer\"" "$out/node_modules/puppeteer-core/package.json"; then
      echo "Installing puppeteer-core $puppeteer into $out/node_modules"
      (cd "$out" && npm install --no-save --no-audit --no-fund --loglevel=error --prefix "$out" "puppeteer-core@$puppeteer" >/dev/null)
    fi
    port="${PORT:-$((20000 + RANDOM % 20000))}"
    python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >"$out/server.log" 2>&1 &
    server=$!
    trap 'kill "$server" 2>/dev/null || true' EXIT
    NODE_PATH="$out/node_modules" node web/test.cjs "http://127.0.0.1:$port/" "$(command -v chromium)"
    ;;
esac
