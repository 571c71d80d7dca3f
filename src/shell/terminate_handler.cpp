// What the shell says when an exception reaches no handler (which only a
// fault can cause: the program entry catches everything). The C++ library's
// own handler names the exception's type and to do so links in a name
// demangler, a seventh of the shell's code, paged in at every start; this
// one says the rest and stops the program the same way. It must be an
// object of the program itself, not of a library, to stand in for the
// library's.

#include <cstdio>
#include <cstdlib>
#include <exception>

#if defined(__GLIBCXX__)
namespace __gnu_cxx {

void __verbose_terminate_handler() {
  const std::exception_ptr thrown = std::current_exception();
  if (!thrown) std::fputs("terminate called without an active exception\n", stderr);
  if (thrown) {
    std::fputs("terminate called after an exception was thrown that nothing caught\n", stderr);
    try {
      std::rethrow_exception(thrown);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "  what():  %s\n", e.what());
    } catch (...) {
    }
  }
  std::abort();
}

}  // namespace __gnu_cxx
#endif
