// What the sanitizer build's leak check at exit leaves to the system's libraries, linked whole into
// every test executable and, in that build, into kestor: one list for both.
#include <cstdlib>

// Mesa's GL driver, loaded by the offscreen renderer, and the message bus library SDL's video asks
// keep a few allocations for the life of the process; they are not ours. The reports name these
// libraries only while they are still loaded (GlKeepAlive.cpp in the tests, KeepLibrariesLoaded.cpp
// in kestor).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL\nleak:libGLX\nleak:libGL.so\nleak:_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libglapi\n"
         "leak:libdbus\n";
}

// Quietly: a run that leaks nothing of its own ends with its own output alone (a test compares a
// child kestor's standard error whole).
// Without following __tls_get_addr: this runtime (clang 14) takes a dynamic TLS block that happens to
// start 16 bytes past a page for one with an old glibc's header and reads the two words before it as
// the block's bounds; the leak check at exit then crashes now and then ("Tracer caught signal 11")
// in a process that has loaded the GL driver, whose thread-locals are such blocks. Only the loaded
// libraries' thread-locals go unscanned, and what those hold is left to the list above.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0:intercept_tls_get_addr=0"; }

// LeakSanitizer stops every thread to look for leaks at exit; the software GL rasteriser's worker
// threads, still winding down then, can crash that look. Under the sanitizers it rasterises on the
// drawing thread instead (the pictures are the same), unless the caller chose otherwise. Set before
// main(), so before anything loads the driver.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
namespace {
[[maybe_unused]] const bool rasteriserOnTheDrawingThread = setenv("LP_NUM_THREADS", "0", 0) == 0;
}  // namespace
#endif
#endif
