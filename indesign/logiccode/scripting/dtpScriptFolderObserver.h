#pragma once
// The registry of the event-handler scripts: the "jsx" and "jsxbin" files of the handler folder by
// file name, each with its event filter. The folder is scanned when the registry is made and again
// whenever the data folder or the log options change; every scan resets the filters.
//
// Handler scripts are code run in the host: a folder or file that others than the user can write,
// and a link, are skipped with a warning naming them.

#include "Observer.h"

#include <map>
#include <set>
#include <string>

class dtpScriptFolderObserver : public Observer {
public:
    struct Script {
        std::string path;
        std::set<std::u16string> filter;  // the events it is not run for
    };
    enum class FileCheck { kMissing, kRefused, kUsable };

    // Attaches itself to the folder-change subject and scans.
    dtpScriptFolderObserver();
    ~dtpScriptFolderObserver() override;

    void update(Subject* subject) override;

    // The script of exactly that file name; null when there is none. Valid until the next scan.
    Script* find(const std::u16string& name);

    // The data folder's "scripts" when it is a folder, else "VORNEventHandlers" in the host's
    // scripts folder (when the host has one); nothing is created.
    static std::string getHandlerFolder();
    // The busy events no script runs for until it clears them.
    static std::set<std::u16string> defaultFilter();
    // Whether the file may run: a regular file (not a link) of this user that nobody else can change.
    static FileCheck checkScriptFile(const std::string& path);

private:
    void scan();

    std::map<std::u16string, Script> fScripts;
};
