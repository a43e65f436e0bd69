#!/usr/bin/env bash
# Cross-builds what the Windows programs link besides the calculator, for one target (x86_64 or i686): zlib and
# libpng for the program's picture, GMP and MPFR for the tests' reference, from Debian's source packages (fetched
# once by `apt-get source` through a deb-src list of this build's own, never the system's), and GoogleTest from
# Debian's /usr/src/googletest. Everything lands in
# build/windows-deps/<target>; a stamp per library keeps a second run to a few checks.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: $0 x86_64|i686}
host=$target-w64-mingw32
jobs=${JOBS:-$(nproc)}
root=$PWD/build/windows-deps
prefix=$root/$target
sources=$root/sources
mkdir -p "$prefix" "$sources"

# The source packages, unpacked with Debian's patches applied, from the suite the machine installs from.
packages=(gmp mpfr4 zlib libpng1.6)
fetchSources() {
  local missing=() p
  for p in "${packages[@]}"; do [ -f "$sources/.$p" ] || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  local apt=$root/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian %s main\n' \
    "$suite" >"$apt/sources.list"
  local options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root)
  echo "fetching the source packages ${missing[*]} into $sources"
  apt-get "${options[@]}" update
  (cd "$sources" && apt-get "${options[@]}" source "${missing[@]}")
  for p in "${missing[@]}"; do touch "$sources/.$p"; done
}

sourceDir() { find "$sources" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | head -n 1; }

# The program links zlib and libpng statically, so they are built for size, libpng with only what the program's
# sequential reader uses: no writer, no console output, none of the colour and gamma transforms or the ancillary
# chunks' parsing (the Linux decoder ignores them too). The stamps name that, so an older build is redone. On i686
# their C code needs no unwind tables: no C++ exception passes through it, and longjmp there does not unwind by
# them (on x86_64 it does).
smallFlags="-Os -ffunction-sections -fdata-sections"
[ "$target" = i686 ] && smallFlags+=" -fno-asynchronous-unwind-tables"
pngOptions="WRITE SIMPLIFIED_READ PROGRESSIVE_READ STDIO CONSOLE_IO ERROR_TEXT READ_GAMMA READ_QUANTIZE
  READ_RGB_TO_GRAY READ_ALPHA_MODE READ_BACKGROUND READ_EXPAND_16 READ_USER_TRANSFORM READ_BGR READ_SWAP
  READ_SWAP_ALPHA READ_INVERT READ_INVERT_ALPHA READ_SHIFT READ_PACKSWAP READ_SCALE_16_TO_8 READ_TEXT READ_iCCP
  READ_sPLT READ_tIME READ_sCAL READ_pCAL READ_eXIf READ_hIST READ_oFFs READ_pHYs READ_sBIT READ_cHRM READ_gAMA
  READ_sRGB READ_bKGD CONVERT_tIME READ_USER_CHUNKS SAVE_UNKNOWN_CHUNKS"

buildZlib() {
  [ -f "$prefix/.zlib-small-2" ] && return 0
  local src
  src=$(sourceDir zlib)
  # Debian's repacked tarball has no Windows makefile; the library is its C files, compiled as they stand.
  rm -rf "$root/build-zlib-$target" && mkdir -p "$root/build-zlib-$target" "$prefix/include" "$prefix/lib"
  (cd "$root/build-zlib-$target" &&
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
      uncompr zutil; do "$host-gcc-posix" $smallFlags -c "$src/$f.c" -o "$f.o" || exit 1; done &&
    "$host-ar" rcs libz.a ./*.o && cp "$src/zlib.h" "$src/zconf.h" "$prefix/include" && cp libz.a "$prefix/lib") ||
    { echo "zlib failed: see $root/build-zlib-$target"; exit 1; }
  touch "$prefix/.zlib-small-2"
}

buildPng() {
  [ -f "$prefix/.png-reader-only" ] && return 0
  local src
  src=$(sourceDir libpng1.6)
  rm -rf "$root/build-png-$target" && mkdir -p "$root/build-png-$target"
  local option
  for option in $pngOptions; do echo "option $option off"; done >"$root/build-png-$target/read-only.dfa"
  (cd "$root/build-png-$target" &&
    "$src/configure" --host="$host" --prefix="$prefix" --enable-static --disable-shared \
      CC="$host-gcc-posix" CFLAGS="$smallFlags" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" >configure.log &&
    make -j "$jobs" DFA_XTRA="$PWD/read-only.dfa" >make.log &&
    make install DFA_XTRA="$PWD/read-only.dfa" >install.log) ||
    { echo "libpng failed: see $root/build-png-$target"; exit 1; }
  touch "$prefix/.png-reader-only"
}

buildGmp() {
  [ -f "$prefix/.gmp" ] && return 0
  local src
  src=$(sourceDir gmp)
  # Debian's repacked tarball has no manual; configure and make still visit its folder.
  if [ ! -s "$src/doc/Makefile.in" ]; then
    mkdir -p "$src/doc"
    printf 'all install install-data install-exec check clean distclean:\n\t@:\n' >"$src/doc/Makefile.in"
  fi
  rm -rf "$root/build-gmp-$target" && mkdir -p "$root/build-gmp-$target"
  (cd "$root/build-gmp-$target" &&
    "$src/configure" --host="$host" --prefix="$prefix" --enable-static --disable-shared --enable-cxx=no \
      CC="$host-gcc-posix" >configure.log &&
    make -j "$jobs" >make.log && make install >install.log) || { echo "GMP failed: see $root/build-gmp-$target"; exit 1; }
  touch "$prefix/.gmp"
}

buildMpfr() {
  [ -f "$prefix/.mpfr" ] && return 0
  local src
  src=$(sourceDir mpfr4)
  rm -rf "$root/build-mpfr-$target" && mkdir -p "$root/build-mpfr-$target"
  (cd "$root/build-mpfr-$target" &&
    "$src/configure" --host="$host" --prefix="$prefix" --enable-static --disable-shared --with-gmp="$prefix" \
      CC="$host-gcc-posix" >configure.log &&
    make -j "$jobs" >make.log && make install >install.log) || { echo "MPFR failed: see $root/build-mpfr-$target"; exit 1; }
  touch "$prefix/.mpfr"
}

buildGoogleTest() {
  [ -f "$prefix/.gtest" ] && return 0
  cmake -S /usr/src/googletest -B "$root/build-gtest-$target" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-$target-w64-mingw32.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$root/build-gtest-$target" -j "$jobs" >/dev/null
  cmake --install "$root/build-gtest-$target" >/dev/null
  touch "$prefix/.gtest"
}

fetchSources
buildZlib
buildPng
buildGmp
buildMpfr
buildGoogleTest
echo "windows-deps $target: zlib, libpng, GMP, MPFR and GoogleTest in $prefix"
