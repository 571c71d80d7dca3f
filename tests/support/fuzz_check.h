#pragma once
// Test support for the fuzz targets: an invariant that does not hold ends
// the run with abort(), which libFuzzer keeps as a crash and the replay
// test reports as a failure, after saying which invariant it was.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                      \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, (what)); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
