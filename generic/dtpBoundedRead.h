#pragma once
// Reading a file whose name came from outside (a user, a script, a flow, the server): only a
// regular file is opened (a FIFO, device or folder is refused without blocking on it), and never
// more than its limit is read, checked against its size before reading and again while reading.
// Refusals name the file and the limit.
//
// @code
//   std::string text, error;
//   if (!dtpBoundedRead::readFile(path, dtpLimits::kScriptFile, text, error)) return fail(error);
//
//   dtpDescriptor in = dtpBoundedRead::openRegular(path, dtpLimits::kTransferFile, error);
//   if (!in.valid()) return fail(error);  // then stream from in.get(), at most the limit
// @endcode

#include "dtpLimits.h"
#include "dtpOwners.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpBoundedRead {
public:
    // The open descriptor of a regular file no larger than the limit (positioned at its start),
    // or an invalid one with the reason.
    [[nodiscard]] static dtpDescriptor openRegular(const std::string& path, const dtpFileLimit& limit, std::string& error);
    // The whole file, or false with the reason (also when it grew past the limit while read).
    [[nodiscard]] static bool readFile(const std::string& path, const dtpFileLimit& limit, std::string& bytes,
                                       std::string& error);
    [[nodiscard]] static bool readFile(const std::string& path, const dtpFileLimit& limit, std::vector<uint8_t>& bytes,
                                       std::string& error);
    // The refusal of a file of size bytes over the limit.
    static std::string tooLarge(const std::string& path, const dtpFileLimit& limit);
};
