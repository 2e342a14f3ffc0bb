#pragma once
// Runs a program of the build through the shell and keeps its exit status and its output (standard
// output and standard error together), for tests of command lines.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct ProgramOutcome {
    int status;  // the exit status; -1 when the program did not exit by itself
    std::string output;
};

inline ProgramOutcome RunProgram(const std::string& commandLine) {
    std::string command = commandLine + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + commandLine};
    std::string output;
    std::array<char, 512> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
