// The pagination part of `./run demo`: a stand-in host with the logic plug-in's code paginates the
// sample publication's section S-AP as a document run against the server, prints the reply and
// draws the part it saved into a PDF. Arguments: server URL, user, password, the data folder the
// connection part used (its documents folder receives the parts) and the PDF to write.

#include "DemoSession.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "PageRender.h"
#include "dtpAutoPlaceHandler2.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char16_t* const kRequest =
    u"<autopage2 V=\"V-AP\" processInternalID=\"demo\"><mount sectionID=\"S-AP\"/></autopage2>";
// The copy the run works on while it makes its document; not a part.
const char* const kWorkingCopy = "AutoPageTemp.indd";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: vorndemo_autopage SERVER USER PASSWORD DATAFOLDER OUT.pdf\n");
        return 2;
    }
    std::string folder = argv[4];
    dtpVORNAppDataHolder settings;
    if (!startDemoSession(folder, argv[1], argv[2], argv[3], settings)) return 1;
    // The parts are saved to the documents folder of the user's home: this run's data folder.
    setenv("HOME", folder.c_str(), 1);
    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    app.Startup();
    // The start-up reads the plug-in's settings of the session: the data folder (with the
    // authority to trust) is this run's again.
    dtpVORNUtils::setVORNAppDataHolder(settings);
    std::printf("Paginating section S-AP of publication PUB-AP; the reply:\n%s",
                dtpVORNStringUtils::toUTF8(dtpAutoPlaceHandler2::performDocumentRun(kRequest)).c_str());

    std::vector<std::filesystem::path> parts;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "Documents", ec))
        if (entry.is_regular_file() && entry.path().filename() != kWorkingCopy) parts.push_back(entry.path());
    std::sort(parts.begin(), parts.end());
    int status = parts.empty() ? 1 : 0;
    if (parts.empty()) std::printf("No part was saved; see %slogs/\n", folder.c_str());
    if (!parts.empty()) {
        IDataBase* db = DocumentModel::Open(parts.front().string());
        int32_t pages = 0;
        if (db && PageRender::WritePDF(db, argv[5], pages)) {
            std::printf("Saved part %s; drawn into %s (%d pages)\n", parts.front().filename().c_str(), argv[5], pages);
        } else {
            std::printf("Drawing %s failed\n", parts.front().c_str());
            status = 1;
        }
        if (db) DocumentModel::Close(db);
    }
    app.Shutdown();
    return status;
}
