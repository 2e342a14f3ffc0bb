#pragma once
// The stand-in's own diagnostics: what goes wrong in the host (a file that does not read, a
// plug-in that does not load) is written to standard error. The plug-ins keep their own logs.

// level 0 error, 1 warning; printf format.
void HostLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
