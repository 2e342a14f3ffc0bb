#pragma once
// Runs the host program with arguments and takes its exit status and output (stdout and stderr).

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct ProgramOutcome {
    int status;
    std::string output;
};

inline ProgramOutcome RunVornHost(const std::string& arguments) {
    std::string command = std::string(VORNHOST_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
