#!/usr/bin/env bash
# Installs the Debian packages that a task needs, when they are missing. As
# root it uses apt-get; otherwise it names what to install.
#
#   scripts/ensure-deps.sh [SET...]     (default: ci, every set)
#
# programs  build the programs (scripts/start.sh), and dosbox for the demo
# tests     build and run the tests and benchmarks (scripts/test.sh)
# package   build the Debian package and check it (scripts/package.sh)
# fuzz      the clang build of the fuzz targets and sanitizers
# ci        all of them (.ci/run)
set -euo pipefail

# Each set's packages, and why.
programs=(
  cmake               # the build
  g++                 # the compiler (C++20)
  make                # the build tool CMake drives
  lld                 # links tolvik and menu in the order of cmake/*.order (fewer pages resident)
  libncurses-dev      # the terminal database library (libtinfo) the shell links
  libtomlplusplus-dev # mnu reads and writes menus as TOML
)
tests=(
  libgtest-dev        # the unit tests
  libgmock-dev        # GoogleTest's CMake package expects it
  libbenchmark-dev    # the benchmarks
  tmux                # the tests that drive a real terminal
  man-db              # the install test renders the man pages with man -l
  groff-base          # the formatter behind man
)
package=(
  dpkg-dev            # dpkg-shlibdeps and dpkg-buildflags, for the package
  file                # cpack's DEB generator looks at the binaries with it
  lintian             # scripts/package.sh checks the package
)
fuzz=(
  clang               # the fuzz targets and the sanitizer build
  libclang-rt-14-dev  # libFuzzer and the sanitizer run-times for clang
)
# Wanted only by the DOS drives (the demo's DOS entry, and the tests that
# run DOS programs, which skip without it): a machine that cannot install
# it still builds and tests.
optional=(
  dosbox
)

[ $# -gt 0 ] || set -- ci
wanted=()
for set in "$@"; do
  case $set in
    programs) wanted+=("${programs[@]}") ;;
    tests) wanted+=("${programs[@]}" "${tests[@]}") ;;
    package) wanted+=("${programs[@]}" "${package[@]}") ;;
    # The sanitizer build runs the whole suite.
    fuzz) wanted+=("${programs[@]}" "${tests[@]}" "${fuzz[@]}") ;;
    ci) wanted+=("${programs[@]}" "${tests[@]}" "${package[@]}" "${fuzz[@]}") ;;
    *) echo "ensure-deps.sh: unknown set '$set' (programs, tests, package, fuzz or ci)" >&2; exit 2 ;;
  esac
done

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

missing=()
for p in "${wanted[@]}"; do
  installed "$p" || [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done
lacking=()
for p in "${optional[@]}"; do
  installed "$p" || lacking+=("$p")
done
# The Windows build's, when asked for: one that cannot be installed leaves
# the Windows build out, never the Linux one.
cross=()
if [ -n "${WINDOWS_BUILD:-}" ]; then
  for p in "${windows[@]}"; do
    installed "$p" || cross+=("$p")
  done
fi
[ ${#missing[@]} -eq 0 ] && [ ${#lacking[@]} -eq 0 ] && [ ${#cross[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  [ ${#lacking[@]} -gt 0 ] && echo "Optional, for the DOS drives: sudo apt-get install ${lacking[*]}" >&2
  [ ${#cross[@]} -gt 0 ] && echo "For the Windows build: sudo apt-get install ${cross[*]}" >&2
  [ ${#missing[@]} -eq 0 ] && exit 0
  echo "These packages are needed: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
for p in "${lacking[@]}"; do
  echo "Installing (optional): $p"
  apt-get install -y -qq --no-install-recommends "$p" ||
    echo "Could not install $p; the DOS drives' programs cannot run, and their tests are skipped." >&2
done
for p in "${cross[@]}"; do
  echo "Installing (Windows build): $p"
  apt-get install -y -qq --no-install-recommends "$p" ||
    echo "Could not install $p; the Windows build is left out." >&2
done
