// Linked into kestor in the sanitizer build only: no shared library is unloaded before the process
// ends. LeakSanitizer names the library an allocation came from only while that library is still
// loaded, and the suppressions for the system's libraries (SystemLeaks.cpp) go by those names; SDL
// unloads the GL driver with its last GL window and the message bus library with its video, after
// which what they kept would be reported as leaks of no known library. A loaded library is kept as
// glibc keeps one opened with RTLD_NODELETE; the runtime's own dlclose is a weak symbol this one
// replaces.
extern "C" int dlclose(void*) { return 0; }
