// Leaks the leak checker reports from libraries, not from this system: fontconfig keeps its
// configuration and font caches for the life of the process (cairo's text rendering loads it).
// Linked into the test programs and the host program of sanitizer builds, and the fuzz programs.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Without the table of suppressions used that the checker prints at exit: tests read the host
// program's output to its last line.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
