#pragma once
// The host's way of opening a web address in the user's browser: the browser program (xdg-open
// unless the host program is told another with --browser) is started with the address as its one
// argument, no shell in between, and is not waited for.
//
// @code
//   if (!BrowserLauncher::Open(url)) reportFailure();   // the program could not be started
// @endcode

#include <string>

class BrowserLauncher {
public:
    static constexpr const char* kDefaultProgram = "xdg-open";

    // The program, found on PATH unless it names a path; empty gives the default.
    static void SetProgram(const std::string& program);
    static std::string Program();
    // Starts the program on the address; false when it could not be started (logged without the
    // address, which may carry secrets). Its exit is collected in the background.
    static bool Open(const std::string& url);
};
