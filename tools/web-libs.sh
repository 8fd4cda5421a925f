#!/usr/bin/env bash
# Builds the libraries of the browser game static for WebAssembly, from Debian's own source
# packages, into one prefix: SDL2 (no threads), SDL2_image (PNG through stb_image, SVG,
# PNG writing through miniz), FreeType and SDL2_ttf (no zlib, PNG, bzip2, brotli or
# HarfBuzz), Box2D, and the glm and nlohmann-json headers of their Debian packages.
#
#   tools/web-libs.sh SRC_DIR PREFIX    SRC_DIR holds the unpacked `apt-get source` trees
#
# tools/web.sh calls it and keeps PREFIX in a cache keyed by the package versions and this
# file, so a change here builds the libraries anew.
set -euo pipefail
src=$(realpath "$1")
prefix=$(realpath -m "$2")
jobs="${JOBS:-$(nproc)}"
work="$prefix.build"
rm -rf "$prefix" "$work"
mkdir -p "$prefix" "$work"

tree() {  # the unpacked source folder of a package: tree libsdl2 -> SRC/libsdl2-2.26.5+dfsg
  local d
  d=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1)
  [ -n "$d" ] || { echo "tools/web-libs.sh: no source of $1 in $src" >&2; exit 1; }
  echo "$d"
}

build() {  # build NAME SOURCE_DIR CMAKE_OPTIONS...
  local name=$1 dir=$2
  shift 2
  echo "== $name"
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "$@" >"$work/$name.configure.log" 2>&1 || { tail -n 40 "$work/$name.configure.log"; exit 1; }
  cmake --build "$work/$name" -j"$jobs" >"$work/$name.build.log" 2>&1 || { tail -n 40 "$work/$name.build.log"; exit 1; }
  cmake --install "$work/$name" >/dev/null
}

build sdl2 "$(tree libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF

build sdl2_image "$(tree libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

build freetype "$(tree freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

build sdl2_ttf "$(tree libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

build box2d "$(tree box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SDL2_image's package file asks for libpng even when stb_image reads its PNGs.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED /if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED /' \
  "$(find "$prefix" -name SDL2_imageConfig.cmake | head -n 1)"

# A static install of SDL2_image and SDL2_ttf names only their -static targets; the game
# links the plain names.
for lib in SDL2_image SDL2_ttf; do
  cfg=$(find "$prefix" -name "${lib}Config.cmake" | head -n 1)
  [ -n "$cfg" ] || { echo "tools/web-libs.sh: no ${lib}Config.cmake" >&2; exit 1; }
  cat >>"$cfg" <<EOF

# Added for the browser build: the plain target name for the static library.
if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
  add_library(${lib}::${lib} INTERFACE IMPORTED)
  set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
endif()
EOF
done

# Header-only libraries: the headers of the machine's Debian packages, with small package
# files of their own (Debian's name the machine's /usr/include).
mkdir -p "$prefix/include" "$prefix/lib/cmake/glm" "$prefix/lib/cmake/nlohmann_json"
cp -r /usr/include/glm "$prefix/include/"
cp -r /usr/include/nlohmann "$prefix/include/"
for pkg in glm:glm::glm nlohmann_json:nlohmann_json::nlohmann_json; do
  name=${pkg%%:*}
  target=${pkg#*:}
  cat >"$prefix/lib/cmake/$name/${name}Config.cmake" <<EOF
if(NOT TARGET $target)
  add_library($target INTERFACE IMPORTED)
  set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "\${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
EOF
  echo 'set(PACKAGE_VERSION 3.11.2)
set(PACKAGE_VERSION_COMPATIBLE TRUE)' >"$prefix/lib/cmake/$name/${name}ConfigVersion.cmake"
done
rm -rf "$work"
echo "== libraries in $prefix"
