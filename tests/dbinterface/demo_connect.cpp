// The connection part of `./run demo`: logs in to a VORN server with a private data folder and
// prints what the server reported. Arguments: server URL, user, password, data folder, and
// optionally the file of a certificate authority to trust besides the built-in set.

#include "dtpAuthenticateInterface.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpVersionConstants.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Returns 2 for missing arguments, 1 when the log-in fails and 0 once everything is printed, so a
// calling script can tell the cases apart.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: vorndemo_connect SERVER USER PASSWORD DATAFOLDER [CAFILE]\n");
        return 2;
    }
    const std::string server = argv[1], user = argv[2], password = argv[3];
    std::string folder = argv[4];
    // File and folder names are appended to the folder directly, below and in the failure message,
    // so /tmp/demo must become /tmp/demo/ first.
    if (folder.back() != '/') folder += '/';
    dtpVORNAppDataHolder settings;
    settings.PF = dtpVORNStringUtils::fromUTF8(folder);
    dtpVORNUtils::setVORNAppDataHolder(settings);
    // Without overwrite_existing a second run with the same data folder would throw, because the
    // copy from the first run is still there. A run without CAFILE leaves such a copy in place.
    if (argc > 5) std::filesystem::copy_file(argv[5], folder + "cacerts.local.pem",
                                             std::filesystem::copy_options::overwrite_existing);
    dtpLog::getInstance().configure();

    dtpDBInterface& db = dtpDBInterface::getInstance();
    // Server and user are converted to UTF-16, while the password is passed on as the bytes given
    // on the command line.
    if (!db.authenticate(dtpVORNStringUtils::fromUTF8(server), dtpVORNStringUtils::fromUTF8(user), password, u"", 0,
                         u"", "")) {
        std::printf("Log-in to %s as %s failed; see %slogs/\n", server.c_str(), user.c_str(), folder.c_str());
        return 1;
    }
    dtpAuthenticateInterface& auth = dtpAuthenticateInterface::getInstance();
    std::printf("Logged in to %s as %s\n", server.c_str(), user.c_str());
    // Both versions are only printed side by side; a difference between them does not end the run.
    std::printf("Server interface version: %s (this plug-in: %s)\n", auth.getServerVersion().c_str(),
                kVORNInterfaceVersion);
    std::printf("Server asset folder: %s\n", dtpVORNStringUtils::toUTF8(auth.getServerAssetPath()).c_str());

    const auto& contexts = db.getContexts();
    std::printf("Contexts: %zu\n", contexts.size());
    for (const dtpContextDetail& context : contexts)
        std::printf("  %s  %s\n", dtpVORNStringUtils::toUTF8(context.id.id).c_str(),
                    dtpVORNStringUtils::toUTF8(context.name).c_str());
    const auto& workspaces = db.getWorkspaces();
    std::printf("Workspaces: %zu\n", workspaces.size());
    // Terminated workspaces are listed too and marked, so the count above matches the number of
    // lines.
    for (const dtpWorkspaceDetail& workspace : workspaces)
        std::printf("  %s  %s%s\n", dtpVORNStringUtils::toUTF8(workspace.id.id).c_str(),
                    dtpVORNStringUtils::toUTF8(workspace.name).c_str(), workspace.terminated ? "  (terminated)" : "");
    return 0;
}
