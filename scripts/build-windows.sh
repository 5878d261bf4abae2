#!/bin/bash
# Cross-builds the Windows programs, "Vorsel Manager.exe" and "Vorsel Manager Simulator.exe",
# and the Windows test executable, in Release, statically linked: only Windows' own DLLs are
# needed beside them. They land in build-windows/ (see README.md).
#
# Debian has no Windows builds of libpng and libjpeg-turbo, which Debian's JUCE decodes images
# with: they are built here from Debian's own source packages with the cross compiler, once,
# and kept in build-windows/deps/.
#
# Usage: scripts/build-windows.sh [BUILD_FOLDER]   (default build-windows; JOBS sets the jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

build=${1:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
deps=$build/deps
prefix=$deps/prefix
jobs=${JOBS:-$(nproc)}
triplet=x86_64-w64-mingw32
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake

install_packages "${build_packages[@]}" g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest \
    dpkg-dev wine wine64

# ccache speeds up rebuilds, of the dependencies as of the programs, where it is installed.
# Without it the launchers are set empty, so that a build folder configured while it was
# installed does not go on asking for it.
launchers=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
if command -v ccache >/dev/null; then
    launchers=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# Fetches and unpacks a Debian source package into $deps/src, through a private apt
# configuration holding deb-src entries for the same archives as the machine's own sources.
fetch_source() {
    local package=$1
    local apt=$deps/apt
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$deps/src"
    if [ ! -f "$apt/updated" ]; then
        : >"$apt/sources.list"
        if [ -f /etc/apt/sources.list ]; then
            sed -n 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
        fi
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt/sources.list.d/$(basename "$file")"
        done
        for file in /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] && sed -n 's/^deb[[:space:]]/deb-src /p' "$file" >"$apt/sources.list.d/$(basename "$file")"
        done
        private_apt update -q
        touch "$apt/updated"
    fi
    # The newest source first; where a mirror lacks it (security updates often carry no
    # source files there), the release's own.
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    (cd "$deps/src" && { private_apt source -q "$package" || private_apt source -q "$package/$codename"; })
}

private_apt() {
    local apt=$deps/apt
    apt-get -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d" \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
        -o APT::Sandbox::User=root "$@"
}

# The unpacked source folder of a fetched package, e.g. libpng1.6-1.6.39.
source_folder() { find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1; }

cross_cmake() {
    local source=$1 binary=$2
    shift 2
    cmake -S "$source" -B "$binary" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DVORSEL_WINDOWS_DEPS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${launchers[@]}" "$@"
    cmake --build "$binary" -j"$jobs"
    cmake --install "$binary"
}

build_libpng() {
    [ -f "$prefix/lib/libpng.a" ] && return 0
    fetch_source libpng1.6
    local source
    source=$(source_folder libpng1.6)
    cross_cmake "$source" "$deps/build-libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY=/usr/$triplet/lib/libz.a
    # The static library is installed as libpng16.a with libpng.a as a link on some versions.
    [ -f "$prefix/lib/libpng.a" ] || cp "$prefix/lib/libpng16.a" "$prefix/lib/libpng.a"
}

build_libjpeg() {
    [ -f "$prefix/lib/libjpeg.a" ] && return 0
    fetch_source libjpeg-turbo
    local source
    source=$(source_folder libjpeg-turbo)
    cross_cmake "$source" "$deps/build-libjpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib"
    # The framework includes jpeglib.h inside a namespace of its own with its internals asked
    # for: the boolean type must be defined there whatever else was included before, and the
    # internal header that the install step leaves out must be present.
    sed -i "s/^#ifndef __RPCNDR_H__.*/#if 1/" "$prefix/include/jconfig.h"
    cp "$source/jpegint.h" "$prefix/include/"
}

build_libpng
build_libjpeg

# One Wine prefix for the tests, made once and kept in the build folder.
wineprefix=$build/wineprefix
if [ ! -f "$wineprefix/.vorsel-ready" ]; then
    echo "Making the Wine prefix $wineprefix"
    export WINEPREFIX=$wineprefix WINEDEBUG=-all
    # No Mono or Gecko: the programs need neither, and their installers would ask.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
    # Every window lives in Wine's virtual desktop: on a bare X server, without a window
    # manager, the program's message loop stalls once Wine has hidden one of its top-level
    # X windows (the progress window of a firmware transfer, say).
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1920x1200 /f >/dev/null 2>&1
    wineserver --wait
    unset WINEPREFIX WINEDEBUG
    touch "$wineprefix/.vorsel-ready"
fi

juce_dir=$(dirname "$(ls /usr/lib/*/cmake/JUCE-*/JUCEConfig.cmake | head -n 1)")

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DVORSEL_WINDOWS_DEPS_PREFIX="$prefix" -DJUCE_DIR="$juce_dir" "${launchers[@]}" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=env;WINEPREFIX=$wineprefix;WINEDEBUG=-all;wine"
cmake --build "$build" -j"$jobs"

echo "Windows programs built:"
echo "  $build/VorselManager_artefacts/Release/Vorsel Manager.exe"
echo "  $build/VorselManagerSimulator_artefacts/Release/Vorsel Manager Simulator.exe"
echo "  $build/tests/VorselTests.exe"
