#pragma once
// A host with the logic plug-in's code registered as a library of the test program, and a data
// folder of its own below the test's temporary folder (HOME points there), named by test and
// process so that runs of two checkouts at once keep apart.

#include "DocumentModel.h"
#include "HostApp.h"
#include "IAdornmentShape.h"
#include "HostSession.h"
#include "IHierarchy.h"
#include "IinVORNLogicDocCmd.h"
#include "ISpreadList.h"
#include "IWorkspace.h"
#include "TextFonts.h"
#include "dtpDocument.h"
#include "dtpUpdateOptions.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNObjectRef.h"
#include "dtpVORNUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

// The width of the text set in the host's default face (the text of a new document) at the size.
inline double DefaultTextWidth(const std::u16string& text, double pointSize = 12) {
    const FontFace& face = TextFonts::Find(TextFonts::kDefaultFamily, u"Regular");
    return static_cast<double>(TextFonts::Shape(face, text)->Width()) * face.Scale(pointSize);
}
// The ascent of the host's default face at the size: a frame's first baseline stands that far
// below its top.
inline double DefaultTextAscent(double pointSize = 12) {
    return TextFonts::Find(TextFonts::kDefaultFamily, u"Regular").ascent * pointSize;
}

// The children of a page item, in z-order from the back.
inline std::vector<UIDRef> childrenOf(const UIDRef& parent) {
    std::vector<UIDRef> children;
    InterfacePtr<IHierarchy> hierarchy(parent, IID_IHIERARCHY);
    for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i)
        children.emplace_back(parent.GetDataBase(), hierarchy->GetChildUID(i));
    return children;
}

// Whether the item carries the logic plug-in's placed-item adornment.
inline bool IsAdorned(const UIDRef& item) {
    const std::vector<ClassID> adornments =
        InterfacePtr<IPageItemAdornmentList>(item, IID_IPAGEITEMADORNMENTLIST)->GetAdornments();
    return std::find(adornments.begin(), adornments.end(), kinVORNLogicAdornmentBoss) != adornments.end();
}

// Three products of the place tests.
inline const dtpVORNObjectRef kProduct1(u"1", u"Product");
inline const dtpVORNObjectRef kProduct2(u"2", u"Product");
inline const dtpVORNObjectRef kProduct3(u"3", u"Product");

// A file path as host text.
inline std::u16string u16(const std::filesystem::path& path) { return dtpVORNStringUtils::fromUTF8(path.string()); }

inline std::filesystem::path freshHome() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path home =
        std::filesystem::path(::testing::TempDir()) / "logic-home" /
        (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    // Another test's home, going, may take the shared parent away between the two folders being
    // made: make them again (a bounded number of times).
    constexpr int kCreateAttempts = 8;
    std::error_code ec;
    for (int attempt = 0; attempt < kCreateAttempts && !std::filesystem::is_directory(home); ++attempt)
        std::filesystem::create_directories(home, ec);
    setenv("HOME", home.c_str(), 1);
    return home;
}

// The fresh home of one test, removed with it (after everything declared later, the host
// included, is gone), so that tests leave nothing in the temporary folder.
class TestHome {
public:
    TestHome() : path(freshHome()) {}
    ~TestHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        std::filesystem::remove(path.parent_path(), ignored);  // when no other test's home is left
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    const std::filesystem::path path;
};

// The logic plug-in's document façade on the document.
inline InterfacePtr<IinVORNLogicDocCmd> docCmdOf(IDataBase* db) {
    return InterfacePtr<IinVORNLogicDocCmd>(UIDRef(db, db->GetRootUID()), UseDefaultIID());
}

// The host program of the build with the logic plug-in, followed by a space for its job.
inline std::string logicProgram() { return std::string(VORNHOST_PROGRAM) + " --plugins " + LOGIC_PLUGIN_DIR + " "; }

// The same logged in to the server as the demo user; the password comes from VORN_DB_PASSWORD.
inline std::string logicProgramOn(const std::u16string& server) {
    return logicProgram() + "--db-server " + dtpVORNStringUtils::toUTF8(server) + " --db-user demo ";
}

// The texts of the user messages recorded so far.
inline std::vector<std::u16string> recordedAlerts() {
    std::vector<std::u16string> texts;
    for (const auto& m : dtpUserMessageRecorder::getInstance().messages()) texts.push_back(m.text);
    return texts;
}

// No asset folder: the plug-in downloads images into its working folder.
inline void downloadImagesIntoWorkingFolder() {
    dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    settings.AL.clear();
    settings.UDAP = false;
    dtpVORNUtils::setVORNAppDataHolder(settings);
}

// The document's update with every kind of content, as the update dialog starts it by default.
inline bool updateDocumentWithDefaults(IDataBase* db) {
    dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
    dtpUpdateOptions options;
    options.initDefaults(false);
    options.displayUpdateCount = false;
    return document.prefetchUpdateData(options);
}

class LogicHost : public ::testing::Test {
protected:
    LogicHost() : home(testHome.path) {
        app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    }
    std::filesystem::path dataFolder() const { return home / "vorn-dtp" / "indesign"; }
    UIDRef workspace() const {
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        return GetUIDRef(ws.get());
    }
    UID firstSpread(IDataBase* db) const {
        return InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    }
    TestHome testHome;
    std::filesystem::path home;
    HostApp app;
};
