#pragma once
// Writing a file without ever destroying what is at its path: the bytes go to a new file in the
// same folder, which takes the old one's place in one rename once it is complete.
//
// @code
//   std::string why;
//   if (!FileReplacement::Write(path, bytes, why)) HostLog(0, "cannot save %s: %s\n", path.c_str(), why.c_str());
// @endcode

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace FileReplacement {

// Writes the bytes to the path: a new file, or in place of a regular file (keeping its permissions).
// A symbolic link is followed to the regular file it names and stays a link. A folder, a device,
// a pipe, a socket, or a link to anything else or to nothing is refused at once: the path itself is
// never opened, so that nothing waits on a pipe or a device. What the path names is looked at again
// just before the rename, which replaces only a regular file (or, for a new file, nothing that
// appeared meanwhile). On failure the path holds what it held before, no temporary file is left,
// and `why` says what went wrong.
bool Write(const std::string& path, std::string_view bytes, std::string& why);

// Makes the file's bytes into the stream; false (with `why` said) when they cannot be made.
using Producer = std::function<bool(std::ostream& out, std::string& why)>;

// The same for bytes made while they are written, so that no whole copy of a large file is held in
// memory. The path is checked before `produce` runs, so that a refused path costs no work; the file
// takes the path's place only when `produce` succeeded and every byte was written.
bool Write(const std::string& path, const Producer& produce, std::string& why);

// Whether Write would take the path: what it names is no file to write (as Write refuses it), or
// the folder of a new file does not exist. Nothing is opened or written.
bool Check(const std::string& path, std::string& why);

// Whether files can be written into the folder: it exists and is a folder or a link to one. When
// not, `why` says what the path is.
bool CheckFolder(const std::string& path, std::string& why);

// Removes the temporary files of earlier writes of the path that a process left when it was
// killed mid-write: only regular files of the temporary name whose writing process is gone. Write
// calls it; a reader of the path calls it on opening. The number of files removed.
int RemoveStale(const std::string& path);

}  // namespace FileReplacement
