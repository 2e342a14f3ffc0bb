// The user-interface plug-in's shell: its identifier tables, its built-in images, and its helpers
// on stand-in documents with the logic plug-in loaded or absent.
#include "CAlert.h"
#include "FrontDocument.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "IActiveContext.h"
#include "IBoolData.h"
#include "IDialogMgr.h"
#include "IWindow.h"
#include "UIIDs.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ILayoutControlData.h"
#include "IPageList.h"
#include "HostSession.h"
#include "IinVORNLogicDocCmd.h"
#include "SelectionIDs.h"
#include "ViewResources.h"
#include "dtpLog.h"
#include "dtpUIDTPAdaptor.h"
#include "ScriptManager.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUIID.h"
#include "inVORNUIImageSearchID.h"
#include "inVORNUIImplementations.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUISelectionID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIImages.h"
#include "inVORNUIUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// insert().second is false for a number already present, which names the duplicate. The mask drops
// the low byte: 0xa7b0b becomes 0xa7b00, so the table's numbers may differ only in their last two
// hex digits as far as the low 20 bits go.
TEST(inVORNUIIdentifiers, EachNumberOncePerSpaceAndEveryRegisteredImplementationListed) {
    std::set<uint32_t> implementations;
    for (const inVORNUIImplementation& entry : kinVORNUIImplementations) {
        EXPECT_TRUE(implementations.insert(entry.id).second) << std::hex << entry.id;
        EXPECT_EQ(entry.id & 0xfff00, 0xa7b00u) << entry.name;
    }
    // The count is fixed on purpose: adding or dropping a table entry means changing it here too.
    EXPECT_EQ(implementations.size(), 156u);
    // The interfaces are a space of their own: 0xa7b0b is an implementation and an interface.
    const std::set<uint32_t> interfaces{IID_IINVORNUIDELEGATEDEH.value, IID_IINVORNUISUITE.value,
                                        IID_IINVORNUIATTRIBTREEDATA.value, IID_IINVORNASSETOPTIONS.value,
                                        IID_IINVORNUISTRUCTURETREEOPTIONS.value, IID_IINVORNPLANNEDPAGEDATA.value,
                                        IID_IINVORNUIIDLETASK.value, IID_IINVORNPAGEPREVIEWDATA.value,
                                        IID_IINVORNUISERVICES.value, IID_IINVORNUIPUBLICATIONTREEDATA.value,
                                        IID_IINVORNIMAGESEARCHWIDGETDATA.value, IID_IINVORNUITREECOMPOSITE.value};
    // A set swallows duplicates, so the size is 12 only if all twelve listed interface numbers
    // differ.
    EXPECT_EQ(interfaces.size(), 12u);
    EXPECT_TRUE(implementations.count(IID_IINVORNUISERVICES.value));
    // What the built plug-in registers lies in its table.
    HostApp app;
    // Loading alone fills the registry, so the host is not started here. The check runs one way: a
    // registered implementation must be in the table, but a table entry that is not registered
    // passes.
    ASSERT_TRUE(app.LoadPlugIn(UI_PLUGIN));
    for (ImplementationID id : app.Registry().Implementations(kinVORNUIPluginID))
        EXPECT_TRUE(implementations.count(id.Get())) << app.Registry().FindNode(id)->name;
}

// Width and height of a GIF (logical screen) or PNG (IHDR) file.
std::pair<uint32_t, uint32_t> sizeOf(const std::vector<uint8_t>& file, bool png) {
    // PNG stores both sizes with the high byte first, after 8 signature bytes and the 8 bytes of
    // chunk length and type: 00 00 00 10 at offset 16 gives a width of 16. The caller must make
    // sure that at least 24 bytes are there.
    if (png) return {uint32_t(file[16]) << 24 | file[17] << 16 | file[18] << 8 | file[19],
                     uint32_t(file[20]) << 24 | file[21] << 16 | file[22] << 8 | file[23]};
    // GIF stores 16-bit sizes with the low byte first, right after the 6-byte header: 10 00 at
    // offset 6 gives 16.
    return {uint32_t(file[6] | file[7] << 8), uint32_t(file[8] | file[9] << 8)};
}

// The spot checks at positions 0, 5, 22 and 43 pin the order of the list, so inserting or moving
// an image can fail here even when the image itself is fine.
TEST(inVORNUIImages, FortyFourImagesInOrderEachInTheFormatItsNameSays) {
    const auto& images = inVORNUIImages::all();
    ASSERT_EQ(images.size(), 44u);
    EXPECT_EQ(images.front().name, u"Adaptor.gif");
    EXPECT_EQ(images[5].name, u"SysLogo_white.png");
    EXPECT_EQ(images[22].name, u"ProductFamily.png");
    EXPECT_EQ(images.back().name, u"EntityReference.gif");
    std::set<std::u16string> names;
    for (const dtpUIDBFacade::NamedImage& image : images) {
        EXPECT_TRUE(names.insert(image.name).second);
        const bool png = image.name.ends_with(u".png");
        ASSERT_TRUE(png || image.name.ends_with(u".gif"));
        // This must stay a fatal assertion ahead of the header reads, since sizeOf indexes up to
        // byte 23 without a check of its own.
        ASSERT_GT(image.bytes.size(), 24u);
        const std::string head(image.bytes.begin(), image.bytes.begin() + (png ? 8 : 6));
        EXPECT_EQ(head, png ? std::string("\x89PNG\r\n\x1a\n") : std::string("GIF89a"));
        EXPECT_EQ(sizeOf(image.bytes, png), std::make_pair(16u, 16u));
        if (!png) { EXPECT_EQ(image.bytes.back(), 0x3B); }  // the trailer
    }
}

// The feature set is the byte above the lowest one: 0x2A3 gives 0x02 and is restricted, while
// 0x1FF gives 0x01 and is not, although its low byte is 0xFF. 0xFE00 guards the neighbour of 0xFF.
TEST(inVORNUIUtils, OnlyTheStandardFeatureSetIsUnrestricted) {
    struct Case {
        PMLocaleId locale;
        bool restricted;
    };
    // Only the feature sets 0x02 and 0xFF are restricted; 0x00 and 0x03 are standard ones.
    for (const Case& c : {Case{0x2A3, true}, Case{0x200, true}, Case{0xFF01, true}, Case{0x100, false},
                          Case{0x1FF, false}, Case{0x0050, false}, Case{0x0300, false}, Case{0xFE00, false}}) {
        LocaleSetting::SetLocale(c.locale);
        EXPECT_EQ(inVORNUIUtils::isRestrictedProduct(), c.restricted) << std::hex << c.locale;
    }
    // The locale is set through a static call and would outlast this test, so the default is put
    // back. The loop uses only non-fatal checks, so this line is reached even after a mismatch.
    LocaleSetting::SetLocale(LocaleSetting::kDefaultLocale);
    EXPECT_FALSE(inVORNUIUtils::isRestrictedProduct());
    EXPECT_TRUE(inVORNUIUtils::isResizableDialog(4800));
    EXPECT_FALSE(inVORNUIUtils::isResizableDialog(2100));
}

// Starting is left to each test, which can first add a library of its own and then choose whether
// the logic plug-in is there.
class UIShellHost : public ::testing::Test {
protected:
    // The plug-ins' data folder goes into a home of the test's own.
    void SetUp() override {
        char pattern[] = "/tmp/vorn-ui-shell-XXXXXX";
        home = ::mkdtemp(pattern);
        setenv("HOME", home.c_str(), 1);
    }
    // If the logic plug-in fails to load, the assertion returns before Startup and the flag stays
    // false, so TearDown does not shut down a host that never started.
    void start(bool withLogic) {
        if (withLogic) { ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN)); }
        app.Startup();
        started = true;
    }
    void TearDown() override {
        if (started) app.Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    // Runs the script text as a job; its result as text.
    ScriptResult runScript(const std::string& text) {
        // Each call overwrites the same job file. The stream in the next statement is a temporary,
        // so the text is flushed and the file closed before RunFile reads it.
        const std::string path = home + "/job.jsx";
        std::ofstream(path) << text;
        RunScriptParams params;
        params.showErrorAlert = false;
        return app.Scripting().RunFile(path, params);
    }
    std::string home;
    bool started = false;
    HostApp app;
};

// Two plain dialogs under the plug-in's number: the start dialog 2100 and the resizable 4800.
const PlugInResources& dialogResources() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid for longer than any host it is given to.
    static const PlugInResources resources = [] {
        PlugInResources views;
        for (int32_t number : {2100, 4800})
            views.views.push_back({.number = number,
                                   .root = {.kind = WidgetKind::kPanel, .frame = {0, 0, 200, 100}, .cls = kDialogPanelBoss}});
        return views;
    }();
    return resources;
}

TEST_F(UIShellHost, DialogsOpenByNumberWithTheirTitleAndValue) {
    // The library goes in before the host starts. It brings only the two views, and the logic
    // plug-in is left out because opening dialogs does not need it.
    app.AddLibrary(kinVORNUIPluginID, nullptr, dialogResources());
    start(false);
    InterfacePtr<IDialogMgr> dialogs(app.ApplicationBoss(), IID_IDIALOGMGR);
    // The second argument says whether to wait for the dialog. The last one is a number that
    // reaches the panel as a boolean, and 2 is used to show that any such value above 1 still
    // counts as true.
    inVORNUIUtils::showDialogWithData(2100, false, nullptr, 2);
    IDialog* start = dialogs->GetFrontmostDialog();
    ASSERT_NE(start, nullptr);  // not waited for: still open
    EXPECT_EQ(start->GetResourceID(), 2100);
    EXPECT_FALSE(start->IsResizable());
    EXPECT_TRUE(InterfacePtr<IBoolData>(start->GetDialogPanel(), IID_IBOOLDATA)->GetBool());  // 2 is true
    // Closed by hand, so that the next lookup of the frontmost dialog can only find the one opened
    // after it.
    start->Close(false);

    inVORNUIUtils::showDialogWithData(4800, false, "0xa7b00kinVORNUIVariantDDDialogTitleKey", 0);
    IDialog* variants = dialogs->GetFrontmostDialog();
    ASSERT_NE(variants, nullptr);
    EXPECT_TRUE(variants->IsResizable());
    EXPECT_FALSE(InterfacePtr<IBoolData>(variants->GetDialogPanel(), IID_IBOOLDATA)->GetBool());
    // The key itself is the expected title, since the resources added here hold views and no texts
    // to translate it.
    EXPECT_EQ(InterfacePtr<IWindow>(variants, IID_IWINDOW)->GetTitle().GetPlatformString(),
              "0xa7b00kinVORNUIVariantDDDialogTitleKey");
    variants->Close(false);

    inVORNUIUtils::showDialog(2100, true);  // waited for: nobody answers, so it was cancelled and closed
    EXPECT_EQ(dialogs->GetFrontmostDialog(), nullptr);
}

// A document is in front, so the empty answers come from the absent logic plug-in and not from an
// absent document. The bridge must also stay quiet: no alert is raised.
TEST_F(UIShellHost, WithoutTheLogicTheDocumentBridgeAnswersEmpty) {
    start(false);
    NewFrontDocument();
    EXPECT_FALSE(dtpUIDTPAdaptor::canUpdateLayer(u"Text"));
    EXPECT_TRUE(dtpUIDTPAdaptor::getLayerMap().empty());
    EXPECT_TRUE(dtpUIDTPAdaptor::getDocumentToPlanMap().empty());
    EXPECT_FALSE(dtpUIDTPAdaptor::performLayerVersionUpdates({}, false, 0, false));
    EXPECT_FALSE(dtpUIDTPAdaptor::openDBDocument(u"DOC-1"));
    std::vector<dtpVariantInfo> variants;
    EXPECT_FALSE(dtpUIDTPAdaptor::openChooseMountVariantDialog({}, variants));
    EXPECT_EQ(inVORNUIUtils::queryDocCommand(), nullptr);
    EXPECT_TRUE(app.Alerts().Records().empty());
}

// The new document has no file yet, so the check refuses it and tells the user with exactly one
// alert.
TEST_F(UIShellHost, ANewDocumentMustBeSavedToAFileFirst) {
    start(true);
    IDataBase* db = NewFrontDocument();
    const UIDRef document(db, db->GetRootUID());
    EXPECT_FALSE(inVORNUIUtils::checkForUnSavedDocument(document));
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
}

TEST_F(UIShellHost, PendingChangesAreSavedFirstOnlyWhenTheSettingsSaySo) {
    start(true);
    IDataBase* db = NewFrontDocument();
    const UIDRef document(db, db->GetRootUID());
    // Naming a file takes the document past the refusal for one that was never saved, so that only
    // the setting and the modified flag decide below.
    InterfacePtr<IDocument>(db, db->GetRootUID(), IID_IDOCUMENT)->SetFile(home + "/saved.vdoc");
    struct Case {
        bool saveFirst;  // the setting "ASBDB"
        bool modified;
        bool usable;
    };
    // Modified with the setting on: saved, then usable. Modified with it off: refused with an
    // alert. Unmodified: usable even with the setting off.
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, true}}) {
        dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
        settings.ASBDB = c.saveFirst;
        ASSERT_TRUE(inVORNRecordAccess::setVORNAppDataHolder(settings));
        db->SetModified(c.modified);
        // Alerts pile up over the cases, so each case is judged by the difference from this count.
        const size_t alerts = app.Alerts().Records().size();
        EXPECT_EQ(inVORNUIUtils::checkForUnSavedDocument(document), c.usable) << c.saveFirst << c.modified;
        EXPECT_EQ(app.Alerts().Records().size() - alerts, c.usable ? 0u : 1u);
        // Only the saving case looks for the file, because it stays on disk for the cases after
        // it.
        if (c.saveFirst) { EXPECT_TRUE(std::filesystem::exists(home + "/saved.vdoc")); }
    }
}

// The refusal is tried first, while the document has no path: one alert is raised and the path
// stays empty, which shows that no file name was taken.
TEST_F(UIShellHost, OnlyATemplateBecomesAPlainDocument) {
    start(true);
    IDataBase* db = NewFrontDocument();
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    dtpVORNDocDataHolder record;
    record.documentKind = dtpVORNDocDataHolder::kDocumentAndPageData;
    ASSERT_TRUE(inVORNUIUtils::setVORNDocData(record));
    inVORNUIUtils::saveTemplateAsDocument(context.get());
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
    EXPECT_TRUE(db->GetFilePath().empty());

    record.documentKind = dtpVORNDocDataHolder::kPageTemplate;
    // The template is given an object so that the conversion has one to clear. With an empty
    // reference the later check would pass without proving anything.
    record.object = dtpVORNObjectRef(u"P-1", u"Product");
    ASSERT_TRUE(inVORNUIUtils::setVORNDocData(record));
    // The answer is queued before the call, because the file chooser is asked inside it.
    app.UI().QueueChooserAnswer(u"/tmp/vorn-ui-template-as-document.indd");
    inVORNUIUtils::saveTemplateAsDocument(context.get());
    EXPECT_EQ(db->GetFilePath(), "/tmp/vorn-ui-template-as-document.indd");
    // The record is fetched after the conversion. The kind has changed and the object is gone, so
    // the new document no longer points at the template's product.
    const dtpVORNDocDataHolder& now = inVORNUIUtils::getVORNDocDataHolder();
    EXPECT_EQ(now.documentKind, dtpVORNDocDataHolder::kDocumentAndPageData);
    EXPECT_TRUE(now.object.objectID.empty());
    EXPECT_FALSE(std::filesystem::exists("/tmp/vorn-ui-template-as-document.indd"));  // nothing written
}

// Checked in both directions: a script stores through the logic plug-in and the record is read
// here, then the record is stored here and a script reads it. Two different settings are used, so
// neither read can be satisfied by the other's write.
TEST_F(UIShellHost, WhatOnePlugInStoresInTheSettingsTheOtherReads) {
    start(true);
    const ScriptResult stored = runScript("app.vornLogicPlugin.setPreference('V', 'V-AP');");
    ASSERT_TRUE(stored.succeeded) << stored.error;
    EXPECT_EQ(inVORNRecordAccess::getVORNAppDataHolder().V, u"V-AP");
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.DC = u"ctx-en";
    ASSERT_TRUE(inVORNRecordAccess::setVORNAppDataHolder(settings));
    EXPECT_EQ(runScript("app.vornLogicPlugin.getPreference('DC');").value, u"ctx-en");
}

// The same call shows and hides, so its effect depends on the state before it. The view starts
// hidden on a new document, and two calls bring it back there.
TEST_F(UIShellHost, TheStructureViewIsShownAndHiddenOnTheFrontDocument) {
    start(true);
    EXPECT_FALSE(inVORNUIUtils::structureViewShown());  // no document: no façade
    NewFrontDocument();
    EXPECT_FALSE(inVORNUIUtils::structureViewShown());
    inVORNUIUtils::toggleStructureView();
    EXPECT_TRUE(inVORNUIUtils::structureViewShown());
    inVORNUIUtils::toggleStructureView();
    EXPECT_FALSE(inVORNUIUtils::structureViewShown());
}

// Page numbers count from 1 and the page list from 0, so page 2 is compared with index 1. With
// three pages, page 2 is neither the first nor the last, and a number clamped to either end would
// be noticed.
TEST_F(UIShellHost, ScrollingShowsThePageOfThatNumberOnly) {
    start(false);
    DocumentSetup setup;
    setup.pages = 3;
    IDataBase* db = NewFrontDocument(setup);
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
    InterfacePtr<ILayoutControlData> layout(context->GetContextView(), IID_ILAYOUTCONTROLDATA);
    ASSERT_TRUE(layout);
    InterfacePtr<IPageList> pages(document, IID_IPAGELIST);
    inVORNUIUtils::scrollToPage(context.get(), 2);
    EXPECT_EQ(layout->GetPage(), pages->GetNthPageUID(1));
    inVORNUIUtils::scrollToPage(context.get(), 9);  // no such page: the view stays
    EXPECT_EQ(layout->GetPage(), pages->GetNthPageUID(1));
    // Going back to page 1 shows that scrolling still works after the number that matched no page.
    inVORNUIUtils::scrollToPage(context.get(), 1);
    EXPECT_EQ(layout->GetPage(), pages->GetNthPageUID(0));
}

}  // namespace
