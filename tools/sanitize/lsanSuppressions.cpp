// Leaks the leak checker reports from libraries, not from this system: fontconfig keeps its
// configuration and font caches for the life of the process (cairo's text rendering loads it).
// Linked into the test programs and the host program of sanitizer builds only.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
