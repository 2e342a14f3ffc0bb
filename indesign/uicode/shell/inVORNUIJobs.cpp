// The plug-in's host-program jobs: the session front's log-in and state, and the built-in images
// with the server's icons through the icon views.
#include "inVORNUIJobs.h"

#include "FileReplacement.h"
#include "IinVORNLogicCmd.h"
#include "UIPainter.h"
#include "UISnapshot.h"
#include "HostSession.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUIDataFactory.h"
#include "inVORNUIIconPage.h"
#include "inVORNUIImages.h"
#include "inVORNUIUtils.h"

#include <cstdio>
#include <filesystem>

namespace {

// Runs two host jobs that report results on standard output and reasons for failure on standard
// error. Both check their arguments before they log in, and return kHostJobWrongArguments for
// misuse and kHostJobFailed when a later step fails. runSession works on the façade from
// getUIDBFacade(): log-in, optional choice of version, printed state, then the cached icon names.
// runImages logs in only when a server is given, writes the built-in images' page, and then passes
// that page's path to the panel it draws as HTML and PNG.
std::string narrow(const std::u16string& text) { return dtpVORNStringUtils::toUTF8(text); }

// Exact, case-sensitive match against the built-in names; runSession uses it to tell these from
// user types in the icon cache.
bool isBuiltIn(const std::u16string& name) {
    for (const dtpUIDBFacade::NamedImage& image : inVORNUIImages::all())
        if (image.name == name) return true;
    return false;
}

// The log-in of the session front, as the connect dialog makes it; false (said why) when refused.
bool logIn(const char* job, const HostJobRequest& request) {
    // The password goes on as the logic plug-in's log-in takes it from scripts and jobs.
    if (getUIDBFacade().authenticate(dtpVORNStringUtils::fromUTF8(request.dbServer),
                                     dtpVORNStringUtils::fromUTF8(request.dbUser), request.dbPassword, u"", 0, u"", "")) {
        // Both messages name the server and user but leave the password out, since job output may
        // end up in logs.
        std::printf("log-in to %s as %s accepted\n", request.dbServer.c_str(), request.dbUser.c_str());
        return true;
    }
    std::fprintf(stderr, "vornhost: %s: the log-in to %s as %s was refused or failed\n", job, request.dbServer.c_str(),
                 request.dbUser.c_str());
    return false;
}

// The file of the server's asset folder at the relative path; empty (said why) when the path
// leaves the folder or names nothing.
std::u16string assetFile(const std::string& relative) {
    // The empty string is the failure mark, so a caller has to test for it before using the path.
    const std::u16string file = inVORNUIUtils::serverAssetFile(dtpVORNStringUtils::fromUTF8(relative));
    if (file.empty())
        std::fprintf(stderr, "vornhost: ui-images: %s is no file of the server's asset folder\n", relative.c_str());
    return file;
}

// Reads the session without changing it; runSession calls it after a refused log-in too, so it has
// to cope with a session that has no version.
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
    "ui-images OUT.html [asset:PATH] [USERTYPE ...]\n"
    "                      write the plug-in's 44 built-in images, with their names, as one page,\n"
    "                      and OUT-views.html and OUT-views.png: those images through the icon\n"
    "                      view, normal and highlighted; logged in with --db-server and --db-user\n"
    "                      also the server's user types (all of its type tree, or those named)\n"
    "                      and the preview of PATH below the server's asset folder, beside the\n"
    "                      fallbacks of the icon and preview views";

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
    if (!logIn("ui-session", request)) {
        // The state is printed even after a refusal, to show what the session holds at that point.
        printSession(session);
        return kHostJobFailed;
    }
    if (!request.arguments.empty()) {
        // With one argument the context is built from an empty string; with two, the second
        // argument is the context.
        const dtpContextID context(request.arguments.size() > 1 ? dtpVORNStringUtils::fromUTF8(request.arguments[1])
                                                                : std::u16string());
        session.setVersion(dtpVORNStringUtils::fromUTF8(request.arguments[0]), context, true, false, true);
    }
    printSession(session);
    // The icons of the version's own object type, as the tree panel shows it.
    dtpVORNIconUtils::dtpVORNUIDataFactory factory;
    const dtpVORNObjectRef versionObject =
        dtpVORNObjectRef::Factory::createVersionRef(session.getCurrentVersion().versionID);
    const dtpObjectDetail detail = session.getObjectDetail(session.makeObjectRequest(versionObject));
    // The factory's content is not used here. The request has to come before cachedIconNames() is
    // read below, so that the list reflects it. An object without a user type is skipped.
    if (!detail.userTypeID.empty()) session.getUIData(detail.userTypeID, factory);
    std::string userTypes;
    size_t builtIn = 0;
    // Built-in images are only counted, while other names are listed: two built-in names with A
    // and B print "2 built-in image(s); user types: A, B".
    for (const std::u16string& name : session.cachedIconNames()) {
        if (isBuiltIn(name)) {
            ++builtIn;
            continue;
        }
        userTypes += (userTypes.empty() ? "" : ", ") + narrow(name);
    }
    std::printf("icons: %zu built-in image(s); user types: %s\n", builtIn, userTypes.empty() ? "none" : userTypes.c_str());
    // The report is already printed by now; the version alone decides between success and failure.
    if (!session.getCurrentVersion().versionID.empty()) return kHostJobSucceeded;
    std::fprintf(stderr, "vornhost: ui-session: the session has no version (none chosen, or the server has no path "
                         "to it)\n");
    return kHostJobFailed;
}

int runImages(const HostJobRequest& request) {
    const std::vector<std::string>& arguments = request.arguments;
    if (arguments.empty()) {
        std::fprintf(stderr, "vornhost: the job ui-images needs one file name\n");
        return kHostJobWrongArguments;
    }
    // rfind with position 0 is a starts-with test. Only the argument right after the file name is
    // looked at, so "asset:" further on is taken as a user type.
    const bool withAsset = arguments.size() > 1 && arguments[1].rfind("asset:", 0) == 0;
    if (request.dbServer.empty() && arguments.size() > 1) {
        std::fprintf(stderr, "vornhost: ui-images: an asset and user types need --db-server and --db-user\n");
        return kHostJobWrongArguments;
    }
    const std::string& out = arguments[0];
    std::vector<std::u16string> userTypes;
    std::u16string asset;
    if (!request.dbServer.empty()) {
        // Log-in and asset lookup come before the first write, so a failure in either leaves
        // existing output files untouched.
        if (!logIn("ui-images", request)) return kHostJobFailed;
        // substr(6) drops the six characters of "asset:", so "asset:a/b.png" looks up "a/b.png".
        if (withAsset && (asset = assetFile(arguments[1].substr(6))).empty()) return kHostJobFailed;
        // User types start at index 2 after an asset and at index 1 without one.
        for (size_t i = withAsset ? 2 : 1; i < arguments.size(); ++i)
            userTypes.push_back(dtpVORNStringUtils::fromUTF8(arguments[i]));
        // Types named on the command line replace the server's tree; the tree is read only when
        // none is named.
        if (userTypes.empty()) userTypes = inVORNUIIconPage::serverUserTypes();
    }
    std::string why;
    // This write has to come before makePanel(), which is given the path of the finished page.
    if (!FileReplacement::Write(out, inVORNUIImages::toHTML(), why)) {
        std::fprintf(stderr, "vornhost: cannot write %s: %s\n", out.c_str(), why.c_str());
        return kHostJobFailed;
    }
    std::printf("%zu images written to %s\n", inVORNUIImages::all().size(), out.c_str());

    // The page itself is a file no import preview takes.
    IControlView* panel = inVORNUIIconPage::makePanel(userTypes, asset, dtpVORNStringUtils::fromUTF8(out));
    // Strips a final ".html": "out.html" gives "out" and so "out-views.html". Other names stay
    // whole, so "page.htm" gives "page.htm-views.html", and so does a bare ".html".
    const std::string stem = out.size() > 5 && out.compare(out.size() - 5, 5, ".html") == 0 ? out.substr(0, out.size() - 5) : out;
    // The conditions run left to right and stop at the first failure, so no drawing is tried
    // without a panel, and a failed PNG leaves the views' HTML already written.
    if (!panel || !UISnapshot::WriteHTML(panel, stem + "-views.html") || !UIPainter::WritePNG(panel, stem + "-views.png")) {
        std::fprintf(stderr, "vornhost: cannot write the icon views to %s-views.html and .png\n", stem.c_str());
        return kHostJobFailed;
    }
    std::printf("icon views written to %s-views.html and %s-views.png\n", stem.c_str(), stem.c_str());
    // After the drawings, which decoded the icons on their backgrounds.
    for (const std::u16string& type : userTypes)
        std::printf("user type %s: %s\n", narrow(type).c_str(), inVORNUIIconPage::describeIcon(type).c_str());
    return kHostJobSucceeded;
}

}  // namespace inVORNUIJobs
