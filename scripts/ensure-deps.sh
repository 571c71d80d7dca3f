#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are
# missing. As root it uses apt-get; otherwise it names what to install.
set -euo pipefail

# package      why
packages=(
  cmake          # the build
  g++            # the compiler (C++20)
  make           # the build tool CMake drives
  libncurses-dev # the terminal back end (ncursesw)
  libgtest-dev   # the unit tests
  libgmock-dev   # GoogleTest's CMake package expects it
  libbenchmark-dev # the benchmarks
  tmux           # the tests that drive a real terminal
  man-db         # the install test renders the man pages with man -l
  groff-base     # the formatter behind man
  dpkg-dev       # dpkg-shlibdeps, for the package's dependencies (cpack -G DEB)
  file           # cpack's DEB generator looks at the binaries with it
  lintian        # scripts/package.sh checks the package
  clang          # the fuzz targets and the sanitizer build (.ci/run, scripts/fuzz.sh)
  libclang-rt-14-dev # libFuzzer and the sanitizer run-times for clang
  libtomlplusplus-dev # mnu reads and writes menus as TOML
)

# Wanted only by the tests that run DOS programs, which skip without it: a
# machine that cannot install it still builds and tests.
optional=(
  dosbox         # the DOS drives' programs
)

# Wanted only by the Windows build (scripts/windows.sh, and .ci/run when it
# can have them): the cross compiler, Wine to run the tests, and
# GoogleTest's sources to build it for Windows. Installed when WINDOWS_BUILD
# is set; a machine without them still builds and tests Linux.
windows=(
  g++-mingw-w64-x86-64-posix # the cross compiler, posix threads
  mingw-w64-tools            # its helpers
  wine64                     # runs the Windows tests
  googletest                 # GoogleTest's sources, built for Windows
)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

if [ "$(id -u)" -eq 0 ]; then
  for p in "${optional[@]}"; do
    installed "$p" && continue
    echo "Installing (optional): $p"
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$p"; } ||
      echo "Could not install $p; the tests that need it are skipped." >&2
  done
fi

if [ -n "${WINDOWS_BUILD:-}" ] && [ "$(id -u)" -eq 0 ]; then
  for p in "${windows[@]}"; do
    installed "$p" && continue
    echo "Installing (Windows build): $p"
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$p"; } ||
      echo "Could not install $p; the Windows build is left out." >&2
  done
fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These packages are needed: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
