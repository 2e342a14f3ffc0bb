// The plug-in's host-program jobs: the session front's log-in and state, and the built-in images.
#include "inVORNUIJobs.h"

#include "dtpUIDBFacade.h"
#include "dtpVORNStringUtils.h"
#include "inVORNUIImages.h"

#include <cstdio>
#include <fstream>

namespace {

std::string narrow(const std::u16string& text) { return dtpVORNStringUtils::toUTF8(text); }

// Keeps an icon's bytes as they came: the job only lists which icons the cache holds.
class KeptBytes final : public dtpUIDBFacade::UIData {};
class KeepBytes final : public dtpUIDBFacade::UIDataFactory {
public:
    std::unique_ptr<dtpUIDBFacade::UIData> make(const std::vector<uint8_t>&) override {
        return std::make_unique<KeptBytes>();
    }
};

bool isBuiltIn(const std::u16string& name) {
    for (const dtpUIDBFacade::NamedImage& image : inVORNUIImages::all())
        if (image.name == name) return true;
    return false;
}

void printSession(const dtpUIDBFacade& session) {
    const dtpVersionDetail& version = session.getCurrentVersion();
    std::printf("version: %s\n", narrow(version.versionID).c_str());
    std::printf("parent / version name: %s / %s\n", narrow(session.getParentName()).c_str(),
                narrow(session.getVersionName()).c_str());
    std::printf("context: %s\n", narrow(session.getContextID().id).c_str());
    std::printf("workspace: %s (%s)\n", narrow(version.workspace.id).c_str(),
                narrow(dtpUIDBInterface::getWorkspaceName(version.workspace)).c_str());
}

}  // namespace

namespace inVORNUIJobs {

const char* const kSessionUsage =
    "ui-session [VERSION [CONTEXT]]\n"
    "                      log in to the server of --db-server as --db-user through the session\n"
    "                      front, as the connect dialog does; choose VERSION (in CONTEXT) as a\n"
    "                      panel does; print the version, its parent and version names, its\n"
    "                      context and workspace, and the user types whose icons are cached";
const char* const kImagesUsage =
    "ui-images OUT.html   write the plug-in's 44 built-in images, with their names, as one page";

int runSession(const HostJobRequest& request) {
    if (request.arguments.size() > 2) {
        std::fprintf(stderr, "vornhost: the job ui-session takes at most a version and a context\n");
        return kHostJobWrongArguments;
    }
    if (request.dbServer.empty()) {
        std::fprintf(stderr, "vornhost: the job ui-session needs --db-server and --db-user\n");
        return kHostJobWrongArguments;
    }
    dtpUIDBFacade& session = getUIDBFacade();
    // The password goes on as the logic plug-in's log-in takes it from scripts and jobs.
    const bool accepted = session.authenticate(dtpVORNStringUtils::fromUTF8(request.dbServer),
                                               dtpVORNStringUtils::fromUTF8(request.dbUser), request.dbPassword,
                                               u"", 0, u"", "");
    if (!accepted) {
        std::fprintf(stderr, "vornhost: ui-session: the log-in to %s as %s was refused or failed\n",
                     request.dbServer.c_str(), request.dbUser.c_str());
        printSession(session);
        return kHostJobFailed;
    }
    std::printf("log-in to %s as %s accepted\n", request.dbServer.c_str(), request.dbUser.c_str());
    if (!request.arguments.empty()) {
        const dtpContextID context(request.arguments.size() > 1 ? dtpVORNStringUtils::fromUTF8(request.arguments[1])
                                                                : std::u16string());
        session.setVersion(dtpVORNStringUtils::fromUTF8(request.arguments[0]), context, true, false, true);
    }
    printSession(session);
    // The icons of the version's own object type, as the tree panel shows it.
    KeepBytes factory;
    const dtpVORNObjectRef versionObject =
        dtpVORNObjectRef::Factory::createVersionRef(session.getCurrentVersion().versionID);
    const dtpObjectDetail detail = session.getObjectDetail(session.makeObjectRequest(versionObject));
    if (!detail.userTypeID.empty()) session.getUIData(detail.userTypeID, factory);
    std::string userTypes;
    size_t builtIn = 0;
    for (const std::u16string& name : session.cachedIconNames()) {
        if (isBuiltIn(name)) {
            ++builtIn;
            continue;
        }
        userTypes += (userTypes.empty() ? "" : ", ") + narrow(name);
    }
    std::printf("icons: %zu built-in image(s); user types: %s\n", builtIn, userTypes.empty() ? "none" : userTypes.c_str());
    if (!session.getCurrentVersion().versionID.empty()) return kHostJobSucceeded;
    std::fprintf(stderr, "vornhost: ui-session: the session has no version (none chosen, or the server has no path "
                         "to it)\n");
    return kHostJobFailed;
}

int runImages(const HostJobRequest& request) {
    if (request.arguments.size() != 1) {
        std::fprintf(stderr, "vornhost: the job ui-images needs one file name\n");
        return kHostJobWrongArguments;
    }
    const std::string& out = request.arguments[0];
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << inVORNUIImages::toHTML();
    if (!file.flush()) {
        std::fprintf(stderr, "vornhost: cannot write %s\n", out.c_str());
        return kHostJobFailed;
    }
    std::printf("%zu images written to %s\n", inVORNUIImages::all().size(), out.c_str());
    return kHostJobSucceeded;
}

}  // namespace inVORNUIJobs
