// The browser launcher: the program started by posix_spawnp with an argument vector.
#include "BrowserLauncher.h"

#include "HostLog.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace {

std::mutex programLock;
std::string& browserProgram() {
    static std::string program = BrowserLauncher::kDefaultProgram;
    return program;
}

}  // namespace

void BrowserLauncher::SetProgram(const std::string& program) {
    std::lock_guard lock(programLock);
    browserProgram() = program.empty() ? kDefaultProgram : program;
}

std::string BrowserLauncher::Program() {
    std::lock_guard lock(programLock);
    return browserProgram();
}

bool BrowserLauncher::Open(const std::string& url) {
    std::string program = Program();
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        HostLog(0, "the browser %s could not be started: %s", program.c_str(), std::strerror(error));
        return false;
    }
    // Collected when it ends, so that no finished browser stays behind as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
