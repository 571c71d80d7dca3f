# The hardening a Debian build gives its programs (dpkg-buildflags with
# hardening=+all), in one place, for every object of the project and the
# links of its programs:
# - _FORTIFY_SOURCE=2: the C library's checked string and memory calls
#   (with optimisation only, where the checks exist);
# - -fstack-protector-strong: a canary in each function with a local array;
# - -z relro: the relocated data read-only once loaded; with
#   TOLVIK_BIND_NOW (-z now) every symbol is bound at start, so that the
#   whole table can be read-only. It costs the start a little, and the shell
#   starts again after every command: scripts/bench.sh measures it.
# Off in the sanitizer builds, whose run-times check the same calls, and in
# the Windows build, whose linker has no -z and whose programs mingw-w64
# already links with ASLR and DEP (--dynamicbase, --nxcompat).
option(TOLVIK_HARDENING "Build with the hardening flags of a Debian package" ON)
option(TOLVIK_BIND_NOW "Link the programs with -z now (all symbols bound at start)" ON)

if(TOLVIK_HARDENING AND NOT TOLVIK_SANITIZE AND NOT TOLVIK_FUZZ AND NOT WIN32)
  set(TOLVIK_HARDENING_COMPILE
      $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>
      -fstack-protector-strong)
  set(TOLVIK_HARDENING_LINK LINKER:-z,relro)
  if(TOLVIK_BIND_NOW)
    list(APPEND TOLVIK_HARDENING_LINK LINKER:-z,now)
  endif()
  # Position-independent programs, so that they load at a random address.
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
else()
  set(TOLVIK_HARDENING_COMPILE "")
  set(TOLVIK_HARDENING_LINK "")
endif()
