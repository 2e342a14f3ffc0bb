#pragma once
// One rolling log file of the log options. The file is opened and closed for every entry, so
// that it can be read, moved or rotated in between and several processes can append to it.

#include "dtpOwners.h"

#include <cstdint>
#include <string>
#include <string_view>

class dtpLogFileTarget {
public:
    std::string name;        // what rules refer to
    std::string file;        // path of the current file
    uint64_t maxSize = 0;    // rotated before a write when larger
    int32_t history = 0;     // numbered backups kept
    bool skipHeader = false; // bare message lines
    bool cycle = false;      // a fresh file at each configuration of the log

    // Open for an entry: appending, or a new file after rotating an over-size one. Null on failure.
    dtpFile open() const;
    // Shifts the numbered backups by one; the current file becomes backup 1. When empty is asked,
    // a new empty current file is left.
    void rotate(bool empty) const;
    // Backup n: "inVORN.0.log" -> "inVORN.n.log", "trace.log" -> "trace.n.log", "x" -> "x.n".
    std::string backupName(int32_t n) const;
    uint64_t fileSize() const;

    // The "dtpLogFile" element of the options file (UTF-8).
    std::string toXML() const;

    // Writes one entry as one line; a message without a final line feed gets one.
    void write(int32_t level, std::string_view category, std::string_view location, std::string_view message) const;
    // "YYYY-mm-dd HH:MM:SS.mmm TAG category(location) ".
    void writeHeader(std::string& line, int32_t level, std::string_view category, std::string_view location) const;
};
