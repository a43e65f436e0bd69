#!/usr/bin/env bash
# Cross-builds what the Windows test programs link besides the calculator, for one target (x86_64 or i686):
# GMP and MPFR from Debian's source packages (fetched once by `apt-get source` through a deb-src list of this
# build's own, never the system's) and GoogleTest from Debian's /usr/src/googletest. Everything lands in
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
fetchSources() {
  [ -f "$sources/.fetched" ] && return 0
  local apt=$root/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian %s main\n' \
    "$suite" >"$apt/sources.list"
  local options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root)
  echo "fetching the source packages of GMP and MPFR into $sources"
  apt-get "${options[@]}" update
  (cd "$sources" && apt-get "${options[@]}" source gmp mpfr4)
  touch "$sources/.fetched"
}

sourceDir() { find "$sources" -maxdepth 1 -type d -name "$1-*" | sort | head -n 1; }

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
buildGmp
buildMpfr
buildGoogleTest
echo "windows-deps $target: GMP, MPFR and GoogleTest in $prefix"
