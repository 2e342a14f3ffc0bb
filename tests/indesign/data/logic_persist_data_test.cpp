// The plug-in's records on the workspace, documents, pages and page items, and the commands that
// set them.
#include "FileContent.h"
#include "ScopedInstall.h"
#include "LogicTestSupport.h"

#include "CAlert.h"
#include "CmdUtils.h"
#include "DocumentFile.h"
#include "ErrorUtils.h"
#include "IDocument.h"
#include "IObserver.h"
#include "IStringData.h"
#include "ISubject.h"
#include "IinVORNLogicAppPersistData.h"
#include "IinVORNLogicDocPersistData.h"
#include "IinVORNLogicPlaceDataHolder.h"
#include "IinVORNPageItemData.h"
#include "IinVORNPlaceData.h"
#include "Observer.h"
#include "PropertySet.h"
#include "dtpPlaceData.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNUserMessageHandler.h"
#include "inVORNUtils.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// These tests follow the plug-in's records on the workspace, the document, pages and page items
// through set commands, saving, opening, undo and observers. itemRecord and runSet are the usual
// way in: one builds a record from XML, the other puts it on a command and processes it with a
// list of targets. The fixture gives each test a document with one page item and its first page.
// Many checks rest on the modified flag or on comparing whole saved files, so a record that is
// stored differently shows up even when it reads the same.
dtpVORNPageItemDataHolder itemRecord(const char16_t* attribute) {
    dtpVORNPageItemDataHolder record;
    record.fromString(std::u16string(u"<VORNPAGEDATA A=\"") + attribute + u"\" FH=\"1\" O=\"4711\" OT=\"Product\"/>");
    return record;
}

// Writes down each change it is told about. Reference counting does nothing here because the
// observers are local variables of the tests, so an observer must outlive the last change it is
// told about.
class CountingObserver : public IObserver {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    void Update(ClassID change, ISubject*, PMIID protocol, void*) override {
        seen.push_back({change.Get(), protocol.Get()});
    }
    // Pairs of change and protocol in the order of arrival, which the tests compare as a whole.
    std::vector<std::pair<uint32_t, uint32_t>> seen;
};

class FolderObserver : public Observer {
public:
    // Only the number of calls is kept, as the tests ask whether the folder was announced, not
    // what it is.
    void update(Subject*) override { ++count; }
    int count = 0;
};

// Runs a set-data command of the class with the record on the targets.
template <class Interface, class Record>
ErrorCode runSet(ClassID cmdClass, const UIDList& targets, const Record& record) {
    // The record goes on the command's own data interface, found by the interface's default ID.
    // The targets change only when the command is processed, so the returned code covers the whole
    // change.
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cmdClass));
    InterfacePtr<Interface> data(cmd, PMIID(Interface::kDefaultIID));
    data->set(record);
    cmd->SetItemList(targets);
    return CmdUtils::ProcessCommand(cmd.get());
}

class PersistData : public LogicHost {
protected:
    void SetUp() override {
        db = DocumentModel::NewDocument();
        item = DocumentModel::CreatePageItem(db, firstSpread(db), {0, 0, 100, 50});
        // The first page of the first spread: a target that takes place data but has no page-item
        // data.
        page = DocumentModel::GetPageUID(db, 0, 0);
    }
    std::string path(const char* name) const { return (home / name).string(); }
    IDataBase* db = nullptr;
    UID item = kInvalidUID;
    UID page = kInvalidUID;
};

TEST_F(PersistData, RecordsOnWorkspaceDocumentPageAndItemSurviveSaveAndOpen) {
    dtpVORNAppDataHolder settings;
    settings.fromString(u"<VORNAPPDATA S=\"http://127.0.0.1:8080\" UN=\"editor\"/>");
    inVORNUtils::setVORNAppDataHolder(settings);
    dtpVORNDocDataHolder docData;
    docData.fromString(u"<VORNDOCDATA O=\"12\" OT=\"Publication\" V=\"3\"/>");
    ASSERT_EQ((runSet<IinVORNLogicDocPersistData>(kinVORNSetDocDataCmdBoss, UIDList(UIDRef(db, db->GetRootUID())),
                                                  docData)),
              kSuccess);
    ASSERT_EQ((runSet<IinVORNPageItemData>(kinVORNSetPageItemDataCmdBoss, UIDList(UIDRef(db, item)),
                                           itemRecord(u"Name"))),
              kSuccess);
    dtpVORNPlaceDataHolder place(std::u16string(u"<VORNPLACE O=\"77\" OT=\"Product\" X=\"10\" Y=\"20\"/>"));
    ASSERT_EQ((runSet<IinVORNLogicPlaceDataHolder>(kinVORNLogicSetPlaceDataHolderCmdBoss, UIDList(UIDRef(db, page)),
                                                   place)),
              kSuccess);
    // Document and workspace go to two files, because the settings live on the workspace and the
    // other three records in the document.
    ASSERT_TRUE(DocumentModel::SaveAs(db, path("doc.vdoc")));
    ASSERT_TRUE(app.SaveWorkspace(path("workspace.vdoc")));
    // Kept for the comparison at the end, after the file has been opened and saved again.
    std::string saved = ReadFile(path("doc.vdoc"));

    // A second host with the plug-in's library stands in for a new run of the application, so its
    // workspace has to be filled from the file.
    HostApp second;
    second.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    ASSERT_TRUE(second.OpenWorkspace(path("workspace.vdoc")));
    EXPECT_TRUE(inVORNUtils::getVORNAppDataHolder() == settings);
    // Reading a record in its normal form must not count as a change, or just opening a file would
    // ask for a save.
    EXPECT_FALSE(second.AppDataBase()->IsModified());
    IDataBase* opened = DocumentModel::Open(path("doc.vdoc"));
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->IsModified());
    // The page item is passed here, not the document root, and the document's record is still
    // found.
    EXPECT_TRUE(inVORNUtils::getVORNDocDataHolder(UIDRef(opened, item)) == docData);
    InterfacePtr<IinVORNPageItemData> itemData(opened, item, IID_IINVORNPAGEITEMDATA);
    EXPECT_TRUE(*itemData->get() == itemRecord(u"Name"));
    // FH="1" in the record's text comes back as the flag.
    EXPECT_TRUE(itemData->getFitHeightToContent());
    InterfacePtr<IinVORNLogicPlaceDataHolder> placeData(opened, page, IID_IINVORNLOGICPLACEDATAHOLDER);
    EXPECT_TRUE(*placeData->get() == place);
    ASSERT_TRUE(DocumentModel::SaveAs(opened, path("again.vdoc")));
    // Opening and saving again gives the same bytes, so no record is rewritten on the way.
    EXPECT_EQ(ReadFile(path("again.vdoc")), saved);
}

// Replaces the stored text of the page-item record in a saved document file.
void storeItemText(const std::string& file, const std::u16string& text) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file.c_str()));
    // The slot is found by its implementation ID, and only the first match is taken. That is
    // enough here, as the test's document has one page item with a record.
    pugi::xml_node slot = doc.select_node("//slot[@impl='0xa7a04']").node();
    ASSERT_TRUE(slot);
    while (slot.first_child()) slot.remove_child(slot.first_child());
    // Child nodes and the old attribute are both removed first, so that the new text is the only
    // content of the slot.
    slot.remove_attribute("text");
    // The text is escaped the way the host stores it, since the reader will undo that escaping.
    slot.append_attribute("text") = PropertySet::EscapeText(text).c_str();
    ASSERT_TRUE(doc.save_file(file.c_str(), "  "));
}

TEST_F(PersistData, ReadingARecordThatWritesBackDifferentlyMarksTheDocumentChanged) {
    ASSERT_EQ((runSet<IinVORNPageItemData>(kinVORNSetPageItemDataCmdBoss, UIDList(UIDRef(db, item)),
                                           itemRecord(u"Name"))),
              kSuccess);
    ASSERT_TRUE(DocumentModel::SaveAs(db, path("doc.vdoc")));
    // The text the record itself writes is the measure: stored text equal to it counts as
    // unchanged.
    const std::u16string normal = itemRecord(u"Name").toString();

    // The record's own text: the document stays clean.
    storeItemText(path("doc.vdoc"), normal);
    IDataBase* clean = DocumentModel::Open(path("doc.vdoc"));
    ASSERT_NE(clean, nullptr);
    // This also shows that the rewriting of the file by the helper is not what marks a document as
    // changed in the next step.
    EXPECT_FALSE(clean->IsModified());

    // The same record with another attribute order: read as the same record, marked changed, and
    // stored in the normal form at the next save.
    storeItemText(path("doc.vdoc"), u"<VORNPAGEDATA OT=\"Product\" O=\"4711\" FH=\"1\" A=\"Name\"/>");
    IDataBase* changed = DocumentModel::Open(path("doc.vdoc"));
    ASSERT_NE(changed, nullptr);
    EXPECT_TRUE(changed->IsModified());
    EXPECT_TRUE(*InterfacePtr<IinVORNPageItemData>(changed, item, IID_IINVORNPAGEITEMDATA)->get() ==
                itemRecord(u"Name"));
    // Read once more (a text read lately is not parsed again): changed again, with the same record.
    IDataBase* again = DocumentModel::Open(path("doc.vdoc"), true);
    ASSERT_NE(again, nullptr);
    // The result of an earlier parse may be reused, but the comparison with the normal form has to
    // count for each opening.
    EXPECT_TRUE(again->IsModified());
    EXPECT_TRUE(*InterfacePtr<IinVORNPageItemData>(again, item, IID_IINVORNPAGEITEMDATA)->get() ==
                itemRecord(u"Name"));
    ASSERT_TRUE(DocumentModel::SaveAs(changed, path("normal.vdoc")));
    IDataBase* reopened = DocumentModel::Open(path("normal.vdoc"));
    // The save replaced the reordered text with the normal form, so this opening finds nothing to
    // change.
    EXPECT_FALSE(reopened->IsModified());
}

TEST_F(PersistData, SettingAnEqualRecordLeavesTheObjectUnchanged) {
    InterfacePtr<IinVORNPageItemData> data(db, item, IID_IINVORNPAGEITEMDATA);
    // Creating the document and its item may have left the flag set; it is cleared so that only
    // the calls below can set it.
    db->SetModified(false);
    // A new item holds a default record with the flag off, so this call and the next both set what
    // is already there.
    data->set(dtpVORNPageItemDataHolder());
    data->setFitHeightToContent(false);
    EXPECT_FALSE(db->IsModified());
    // The first real difference, and it has to mark the document although only one flag of the
    // record changes.
    data->setFitHeightToContent(true);
    EXPECT_TRUE(db->IsModified());
    EXPECT_TRUE(data->get()->fitHeightToContent);
}

// The record's text is kept between writes: each change, by record or by flag, and each undo is
// in the next save.
TEST_F(PersistData, EachChangeOfARecordIsInTheNextSave) {
    InterfacePtr<IinVORNPageItemData> data(db, item, IID_IINVORNPAGEITEMDATA);
    // Writes the document to a file, opens that file and returns the record found in it. The kept
    // text is thereby tested, not the record in memory. The record is copied before the opened
    // document is closed, since the interface's data goes with it.
    const auto stored = [&] {
        EXPECT_TRUE(DocumentFile::Write(db, path("record.vdoc")));
        IDataBase* opened = DocumentModel::Open(path("record.vdoc"));
        EXPECT_NE(opened, nullptr);
        dtpVORNPageItemDataHolder record;
        if (opened) record = *InterfacePtr<IinVORNPageItemData>(opened, item, IID_IINVORNPAGEITEMDATA)->get();
        if (opened) DocumentModel::Close(opened);
        return record;
    };
    data->set(itemRecord(u"First"));
    EXPECT_TRUE(stored() == itemRecord(u"First"));
    data->set(itemRecord(u"Second"));
    EXPECT_TRUE(stored() == itemRecord(u"Second"));
    // Changes the record in place, without a new set. The kept text must be renewed here as well,
    // or the file would still say FH="1".
    data->setFitHeightToContent(false);
    EXPECT_FALSE(stored().fitHeightToContent);
    // This change goes through a command, unlike the direct calls above, and is therefore the one
    // that the journal can undo.
    ASSERT_EQ(runSet<IinVORNPageItemData>(kinVORNSetPageItemDataCmdBoss, UIDList(UIDRef(db, item)), itemRecord(u"Third")),
              kSuccess);
    EXPECT_TRUE(stored() == itemRecord(u"Third"));
    ASSERT_TRUE(app.GetJournal().Undo(db));
    // Undo takes back the command alone. What returns is the state just before it: the second
    // record with its flag already switched off, not the record as it was first set.
    dtpVORNPageItemDataHolder undone = itemRecord(u"Second");
    undone.fitHeightToContent = false;
    EXPECT_TRUE(stored() == undone);
}

TEST_F(PersistData, SetDataChangesAreUndoneWithAnAbortedSequence) {
    // The file from before the sequence is the measure for the one written after the abort.
    ASSERT_TRUE(DocumentModel::SaveAs(db, path("before.vdoc")));
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    runSet<IinVORNPageItemData>(kinVORNSetPageItemDataCmdBoss, UIDList(UIDRef(db, item)), itemRecord(u"Name"));
    dtpVORNDocDataHolder docData;
    docData.fromString(u"<VORNDOCDATA O=\"12\" OT=\"Publication\"/>");
    // Two commands on different objects, the page item and the document root, so the abort has to
    // restore both.
    runSet<IinVORNLogicDocPersistData>(kinVORNSetDocDataCmdBoss, UIDList(UIDRef(db, db->GetRootUID())), docData);
    CmdUtils::AbortCommandSequence(sequence);
    ASSERT_TRUE(DocumentFile::Write(db, path("after.vdoc")));
    // Comparing whole files also catches leftovers that reading the two records would not show.
    EXPECT_EQ(ReadFile(path("after.vdoc")), ReadFile(path("before.vdoc")));
}

TEST_F(PersistData, ThePageItemCommandChangesNoTargetWhenOneLacksTheInterface) {
    inVORNUserMessageHandler handler;
    // Installed for this test only, so that the plug-in's messages arrive in the host's list of
    // alerts, where the check below finds them.
    const ScopedSetting installed(dtpUserMessageHandler::install, &handler);
    UID other = DocumentModel::CreatePageItem(db, firstSpread(db), {0, 0, 1, 1});
    UIDList targets(db);
    // The target without the interface stands between two good ones. A command that checked each
    // target just before changing it would already have changed the first, so all have to be
    // checked before any is changed.
    targets.Append(item);
    targets.Append(page);  // a page has no page-item data
    targets.Append(other);
    EXPECT_EQ((runSet<IinVORNPageItemData>(kinVORNSetPageItemDataCmdBoss, targets, itemRecord(u"Name"))), kFailure);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
    EXPECT_TRUE(*InterfacePtr<IinVORNPageItemData>(db, item, IID_IINVORNPAGEITEMDATA)->get() ==
                dtpVORNPageItemDataHolder());
    // The target after the bad one is checked too, as a command that merely skipped the page would
    // have changed it.
    EXPECT_TRUE(*InterfacePtr<IinVORNPageItemData>(db, other, IID_IINVORNPAGEITEMDATA)->get() ==
                dtpVORNPageItemDataHolder());

    // An empty item list fails with an error message.
    EXPECT_EQ((runSet<IinVORNPageItemData>(kinVORNSetPageItemDataCmdBoss, UIDList(db), itemRecord(u"Name"))),
              kFailure);
    // Stops the test if no alert came, since the next line reads the last one.
    ASSERT_FALSE(app.Alerts().Records().empty());
    EXPECT_EQ(app.Alerts().Records().back().message, u"empty item list\n");
    // The place command checks its targets the same way: a page item's data is not on a spread.
    EXPECT_EQ((runSet<IinVORNLogicPlaceDataHolder>(kinVORNLogicSetPlaceDataHolderCmdBoss,
                                                   UIDList(UIDRef(db, firstSpread(db))), dtpVORNPlaceDataHolder())),
              kFailure);
}

TEST_F(PersistData, SetCommandsAnnounceTheirChangeOnTheDocumentWorkspace) {
    InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
    // The document has two subjects: the one on its workspace, where the plug-in's own protocols
    // are watched, and the one on its root.
    InterfacePtr<ISubject> subject(db, document->GetDocWorkSpace(), IID_ISUBJECT);
    InterfacePtr<ISubject> documentSubject(db, db->GetRootUID(), IID_ISUBJECT);
    CountingObserver observer, documentObserver;
    // One observer is attached for all three protocols, so its list also shows the order of the
    // changes across them.
    subject->AttachObserver(&observer, IID_IINVORNPAGEITEMDATA);
    subject->AttachObserver(&observer, IID_IINVORNLOGICDOCPERSISTDATA);
    subject->AttachObserver(&observer, IID_IINVORNLOGICPLACEDATAHOLDER);
    documentSubject->AttachObserver(&documentObserver, PMIID(0x2c1f));
    runSet<IinVORNPageItemData>(kinVORNSetPageItemDataCmdBoss, UIDList(UIDRef(db, item)), itemRecord(u"Name"));
    dtpVORNDocDataHolder docData;
    docData.fromString(u"<VORNDOCDATA V=\"9\"/>");
    runSet<IinVORNLogicDocPersistData>(kinVORNSetDocDataCmdBoss, UIDList(UIDRef(db, db->GetRootUID())), docData);
    runSet<IinVORNLogicPlaceDataHolder>(kinVORNLogicSetPlaceDataHolderCmdBoss, UIDList(UIDRef(db, page)),
                                        dtpVORNPlaceDataHolder(std::u16string(u"<VORNPLACE X=\"1\"/>")));
    // One entry for each command in the order they ran: item data, document data, place data. The
    // first number is the change, the second the protocol it was announced under.
    EXPECT_EQ(observer.seen, (std::vector<std::pair<uint32_t, uint32_t>>{
                                 {0xa7a01, 0xa7a01}, {0xa7a08, 0xa7a05}, {0xa7a13, 0xa7a08}}));
    // The root's subject reports two changes for the three commands, both with the same pair.
    EXPECT_EQ(documentObserver.seen, (std::vector<std::pair<uint32_t, uint32_t>>{{0x2ccf, 0x2c1f}, {0x2ccf, 0x2c1f}}));
    // The undo history shows the translated command names.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db),
              (std::vector<std::u16string>{u"Set VORN Item Data", u"Set VORN Document Data", u"Set VORN Place Data"}));
}

TEST_F(PersistData, SettingsOnTheWorkspaceTellFolderObserversOnlyWhenTheDataFolderMoves) {
    // The generic code's copy of the settings outlives the host: later tests get it back unmoved.
    struct Restore {
        // The copy is taken when the object is made, before any setting changes. Its destructor
        // puts it back even if an assertion ends the test early.
        const dtpVORNAppDataHolder saved = dtpVORNUtils::getVORNAppDataHolder();
        ~Restore() { dtpVORNUtils::setVORNAppDataHolder(saved); }
    } restore;
    FolderObserver folders;
    // The subject is a shared instance that outlives this local observer, hence the detach at the
    // end of the test.
    folders.attach(&dtpProcessFolderChange::instance());
    CountingObserver observer;
    InterfacePtr<ISubject>(workspace(), IID_ISUBJECT)->AttachObserver(&observer, IID_IINVORNLOGICAPPPERSISTDATA);

    // Cleared so that the next check shows only whether setting an equal record counts as a
    // change.
    app.AppDataBase()->SetModified(false);
    inVORNUtils::setVORNAppDataHolder(dtpVORNAppDataHolder());  // the same record
    EXPECT_FALSE(app.AppDataBase()->IsModified());
    EXPECT_EQ(folders.count, 0);

    dtpVORNAppDataHolder settings;
    settings.fromString(u"<VORNAPPDATA UN=\"editor\"/>");
    inVORNUtils::setVORNAppDataHolder(settings);
    EXPECT_TRUE(app.AppDataBase()->IsModified());
    // A new user name changes the workspace but not the data folder, so the folder observers hear
    // nothing.
    EXPECT_EQ(folders.count, 0);
    EXPECT_TRUE(inVORNUtils::getVORNAppDataHolder() == settings);
    EXPECT_TRUE(dtpVORNUtils::getVORNAppDataHolder() == settings);  // the generic code follows

    // Of the three settings calls, only this one moves the folder, and it raises the count from 0
    // to 1.
    settings.PF = dtpVORNStringUtils::fromUTF8((home / "elsewhere").string());
    inVORNUtils::setVORNAppDataHolder(settings);
    EXPECT_EQ(folders.count, 1);
    // The three entries belong to the equal record, the user name and the folder. The folder
    // observers hear of real moves, while observers of the workspace hear of each command.
    EXPECT_EQ(observer.seen.size(), 3u);  // every command announces, also one that changed nothing
    EXPECT_EQ(observer.seen.back(), (std::pair<uint32_t, uint32_t>{0x102, 0xa7a06}));
    folders.detach(&dtpProcessFolderChange::instance());
}

TEST_F(PersistData, TheDeleteFileCommandDeletesThePath) {
    fs::path file = home / "local copy.indd";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // and no longer open when the command runs.
    std::ofstream(file) << "x";
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kinVORNLogicDeleteFileCmdBoss));
    InterfacePtr<IStringData>(cmd, IID_ISTRINGDATA)->Set(PMString(file.c_str()));
    EXPECT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    EXPECT_FALSE(fs::exists(file));
    // The same command object is processed again with the path it already has, which now names
    // nothing.
    EXPECT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);  // a missing file is no failure
}

TEST_F(PersistData, ThePlaceDataInterfaceLetsCallersFillTheRequest) {
    // The object is made on its own, with no database or command behind it. CreateObject returns
    // an untyped pointer, so the cast has to match the interface ID that is asked for.
    InterfacePtr<IinVORNPlaceData> data(static_cast<IinVORNPlaceData*>(CreateObject(kinVORNPlaceDataBoss, IID_IINVORNPLACEDATA)));
    ASSERT_TRUE(data);
    // The request is filled through the pointer that get returns; there is no separate call to
    // store it.
    data->get()->setPosition(12.5, 40);
    // Pointers are compared here, not contents: each call has to return the same holder, or what a
    // caller filled in would be lost.
    EXPECT_EQ(data->get(), data->get());
    InterfacePtr<IinVORNPlaceData> again(data, IID_IINVORNPLACEDATA);
    // A second interface pointer on the same object reaches the same holder, so code that gets
    // only the object sees the position set above.
    EXPECT_EQ(again->get(), data->get());
}

}  // namespace
