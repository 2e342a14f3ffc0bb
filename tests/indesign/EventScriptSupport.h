#pragma once
// Event-handler scripts for tests: the host side of the logic events installed while a scope lives
// (as the plug-in's start-up installs it), and script files written into a handler folder.

#include "ScopedInstall.h"
#include "dtpVORNLogicEvent.h"
#include "indtpVORNLogicEvent.h"

#include <filesystem>
#include <fstream>
#include <string>

class InstalledEventScripts {
public:
    ScopedInstance<dtpVORNLogicEvent::Platform> installed{&platform};  // while it lives

    indtpVORNLogicEvent platform;
};

// Writes the script (the folder is made as needed) with the permissions of a private file in a
// folder only its owner can write.
inline std::string writeHandlerScript(const std::filesystem::path& folder, const std::string& name,
                                      const std::string& text) {
    using std::filesystem::perms;
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, perms::owner_all | perms::group_read | perms::group_exec |
                                             perms::others_read | perms::others_exec);
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    return path.string();
}
