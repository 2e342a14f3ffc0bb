// The document helper on the document as a whole: binding it to a file or an open document,
// windows, saving, closing, the file's bytes, the name, the document record, recomposition and
// the frame of logged errors.
#include "inVORNDocumentHelper.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostSession.h"
#include "IApplication.h"
#include "IDocument.h"
#include "IDocumentList.h"
#include "IDocumentUtils.h"
#include "IFrameListComposer.h"
#include "IOpenFileCmdData.h"
#include "IStoryList.h"
#include "IStringData.h"
#include "IWorkspace.h"
#include "IinVORNLogicDocPersistData.h"
#include "InterfacePtr.h"
#include "dtpBoundedRead.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageInfo.h"
#include "dtpPageItemTextNew.h"
#include "dtpStatus.h"
#include "dtpVORNAssetUtils.h"
#include "dtpVORNStringUtils.h"
#include "inVORNLogicID.h"
#include "inVORNLogicUtils.h"

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// The layer of a new frame in a document without user layers.
const std::u16string kDefaultLayerName = u"Layer 1";

// Each call queries the interface afresh from the utilities boss. The result can be null, so the
// methods below test it before use: refresh skips its work quietly, while saving asserts.
InterfacePtr<IDocumentUtils> helperDocumentUtils() { return InterfacePtr<IDocumentUtils>(GetUtilsBoss(), IID_IDOCUMENTUTILS); }

// Opens the file through the open-file command, which must give one document.
dtpStatus openFile(const std::u16string& path, int32_t option, UIDRef& opened) {
    // The command is filled first and processed after; its item list is read last, because that is
    // where the opened document turns up.
    InterfacePtr<ICommand> openDocCmd(CmdUtils::CreateCommand(kOpenDocCmdBoss));
    if (!openDocCmd) return DTP_FAIL_ASSERT(openDocCmd);
    InterfacePtr<IOpenFileCmdData> openFileCmdData(openDocCmd, IID_IOPENFILECMDDATA);
    if (!openFileCmdData) return DTP_FAIL_ASSERT(openFileCmdData);
    openFileCmdData->Set(dtpVORNStringUtils::toUTF8(path), 0, option);
    // The command's failure is logged and shown by processCommand.
    if (!inVORNLogicUtils::processCommand(openDocCmd.get())) return {dtpStatus::kHost, "the open command failed"};
    const UIDList& items = openDocCmd->GetItemList();
    // Zero or several items count as a failure, so a caller never gets an unset or arbitrarily
    // picked document. opened is written on the success path alone.
    if (items.Length() != 1)
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kHost, "opening %ls gave %d documents", path.c_str(),
                        static_cast<int>(items.Length()));
    opened = items.GetRef(0);
    return dtpStatus::ok();
}

// Paths are compared in canonical form, so "/a/b/../c" matches "/a/c" although the strings differ.
// An empty path matches nothing, not even another empty one, which keeps documents that were never
// saved out of the comparison.
bool samePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec) && !ec;
}

}  // namespace

bool inVORNDocumentHelper::open(const std::u16string& path, bool noRefresh) {
    UIDRef opened;
    if (openFile(path, IOpenFileCmdData::kOpenDefault, opened).failed()) return false;
    // The helper is rebound after the open has succeeded; after a failure it still points at the
    // document it had before.
    fDocument = opened;
    // With noRefresh the helper is bound, but this method asks for no layout window; a later call
    // of refresh can do so.
    if (!noRefresh) refresh();
    return true;
}

std::unique_ptr<dtpDocumentHelper> inVORNDocumentHelper::openCopy() {
    InterfacePtr<IDocument> theDoc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(theDoc)) return nullptr;
    // The copy is made from the file path, not from the open document, so changes not yet saved
    // are not in it. A document without a file is refused for that reason.
    const std::string& file = fDocument.GetDataBase()->GetFilePath();
    if (file.empty()) {
        DTP_ERROR_MESSAGE("Document has never been saved - can't open copy");
        return nullptr;
    }
    UIDRef copy;
    if (openFile(dtpVORNStringUtils::fromUTF8(file), IOpenFileCmdData::kOpenCopy, copy).failed()) return nullptr;
    // The caller owns the new helper, which is bound to the copy. This helper stays bound to the
    // original document.
    return std::make_unique<inVORNDocumentHelper>(copy);
}

// Binds the helper to a document the application already has open, without opening a file or a
// window. When nothing matches, fDocument keeps its value and false is returned with an
// information entry in the log.
bool inVORNDocumentHelper::adoptOpenDocument(const std::u16string& path) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    if (!DTP_ASSERT(app)) return false;
    InterfacePtr<IDocumentList> documentList(app->QueryDocumentList());
    if (!DTP_ASSERT(documentList)) return false;
    const std::string wanted = dtpVORNStringUtils::toUTF8(path);
    for (int32_t i = 0; i < documentList->GetDocCount(); ++i) {
        IDataBase* db = documentList->GetNthDoc(i);
        if (db && samePath(db->GetFilePath(), wanted)) {
            // The root UID of a document's database is the document itself, so the database alone
            // is enough to build the reference.
            fDocument = UIDRef(db, db->GetRootUID());
            return true;
        }
    }
    return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no open document from %ls", path.c_str());
}

void inVORNDocumentHelper::refresh() {
    InterfacePtr<IDocumentUtils> utils = helperDocumentUtils();
    if (utils) utils->OpenLayoutWindow(fDocument);
}

void inVORNDocumentHelper::closeDocument(int32_t closeMode, bool deleteLocalCopy) {
    IDataBase* db = fDocument.GetDataBase();
    if (!DTP_ASSERT(db)) return;
    // The path has to be read before the close, since the database that knows it may be gone
    // afterwards.
    const std::u16string localCopy = deleteLocalCopy ? dtpVORNStringUtils::fromUTF8(db->GetFilePath()) : u"";
    InterfacePtr<IDocumentUtils> utils = helperDocumentUtils();
    if (utils && utils->CanClose(fDocument)) utils->Close(fDocument, false, 0, closeMode);
    if (!deleteLocalCopy) return;
    // Scheduled, so that the file goes only after the close has completed.
    InterfacePtr<ICommand> deleteFileCmd(CmdUtils::CreateCommand(kinVORNLogicDeleteFileCmdBoss));
    if (!DTP_ASSERT(deleteFileCmd)) return;
    InterfacePtr<IStringData> stringData(deleteFileCmd, IID_ISTRINGDATA);
    if (!DTP_ASSERT(stringData)) return;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    if (!DTP_ASSERT(workspace)) return;
    // The command acts on the workspace instead of the document, because by the time it runs the
    // document is expected to be closed and could no longer serve as its item.
    deleteFileCmd->SetItemList(UIDList(GetUIDRef(workspace.get())));
    stringData->Set(PMString(localCopy, false));
    CmdUtils::ScheduleCommand(deleteFileCmd.get());
}

void inVORNDocumentHelper::saveDocument() {
    InterfacePtr<IDocument> theDoc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(theDoc)) return;
    if (fDocument.GetDataBase()->GetFilePath().empty()) {
        DTP_ERROR_MESSAGE("Document has never been saved - can't save it");
        return;
    }
    InterfacePtr<IDocumentUtils> docFileHandler = helperDocumentUtils();
    if (!DTP_ASSERT(docFileHandler)) return;
    if (!docFileHandler->CanSave(fDocument)) return;
    // No result is taken from this call; the next line reads the global error code to learn
    // whether the save worked.
    docFileHandler->Save(fDocument, 0);
    inVORNLogicUtils::chkSuccess(ErrorUtils::PMGetGlobalErrorCode(), "Error saving document %d\n");
}

bool inVORNDocumentHelper::saveDocumentAs(const std::u16string& path, bool relativeToDocumentFolder) {
    if (fDocument == UIDRef()) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no document");
    std::u16string target = path;
    if (relativeToDocumentFolder) {
        // The folder and the name are joined as they stand, without adding a separator. The check
        // that follows is made on the joined path, so that parts such as ".." in the name are
        // judged where they lead.
        const std::u16string folder = dtpVORNAssetUtils::getDefaultDocumentFolder();
        target = folder + path;
        // The name may come from a page plan: it must stay a file of the folder.
        if (path.empty() || !dtpVORNAssetUtils::isInside(target, folder))
            return DTP_FAIL_ALERT_FALSE(dtpStatus::kInvalidInput, "SaveDocumentAs failed with error %d: %s", kFailure,
                                  "the name leaves the document folder");
    }
    InterfacePtr<IDocumentUtils> utils = helperDocumentUtils();
    if (!DTP_ASSERT(utils)) return false;
    ErrorCode code = utils->SaveAs(fDocument, dtpVORNStringUtils::toUTF8(target), 0);
    // A save can report success and still leave an error in the global state, so both have to be
    // clean before the file counts as saved.
    if (code == kSuccess) code = ErrorUtils::PMGetGlobalErrorCode();
    if (code == kSuccess) {
        // While a SavedFiles object is current, it collects the path of each successful save, in
        // UTF-8. Failed and cancelled saves are not recorded.
        if (SavedFiles::sCurrent) SavedFiles::sCurrent->fPaths.push_back(dtpVORNStringUtils::toUTF8(target));
        return true;
    }
    if (code == kCancel)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kCancelled, "saving as %ls was cancelled", target.c_str());
    // The text is fetched before the error code is reset on the next line, because the reset may
    // clear it.
    const std::string text = ErrorUtils::PMGetGlobalErrorString().GetPlatformString();
    // Left in place, this error would show up again wherever the global code is read next, for
    // instance in saveDocument, and be taken for a failure there.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return DTP_FAIL_ALERT_FALSE(dtpStatus::kHost, "SaveDocumentAs failed with error %d: %s", code, text.c_str());
}

// Returns the bytes of the file on disk, up to the limit kDocumentFile. Edits that have not been
// saved are not included. A read error is only logged, so the caller has no status to test.
std::vector<uint8_t> inVORNDocumentHelper::getDocumentData() {
    IDataBase* db = fDocument.GetDataBase();
    if (!DTP_ASSERT(db)) return {};
    std::vector<uint8_t> bytes;
    std::string error;
    if (!dtpBoundedRead::readFile(db->GetFilePath(), dtpLimits::kDocumentFile, bytes, error))
        DTP_ERROR_MESSAGE("Error reading the document: %s", error.c_str());
    return bytes;
}

std::u16string inVORNDocumentHelper::getDocumentName() {
    InterfacePtr<IDocument> theDoc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(theDoc)) return u"";
    return dtpVORNStringUtils::fromUTF8(theDoc->GetName().GetPlatformString());
}

dtpVORNDocDataHolder inVORNDocumentHelper::getVORNDocData() {
    InterfacePtr<IinVORNLogicDocPersistData> docPersist(fDocument, IID_IINVORNLOGICDOCPERSISTDATA);
    if (!DTP_ASSERT(docPersist)) return dtpVORNDocDataHolder();
    // This is a copy of the record. Changing it leaves the document as it was until it is handed
    // to setVORNDocData.
    return *docPersist->get();
}

// Stores the record through a command, as the host expects for changes to persistent document
// data. The command carries the record on the same interface that getVORNDocData reads from the
// document, and its item list names the document to change.
void inVORNDocumentHelper::setVORNDocData(const dtpVORNDocDataHolder& record) {
    InterfacePtr<ICommand> setDataCmd(CmdUtils::CreateCommand(kinVORNSetDocDataCmdBoss));
    if (!DTP_ASSERT(setDataCmd)) return;
    InterfacePtr<IinVORNLogicDocPersistData> setData(setDataCmd, IID_IINVORNLOGICDOCPERSISTDATA);
    if (!DTP_ASSERT(setData)) return;
    setData->set(record);
    setDataCmd->SetItemList(UIDList(fDocument));
    inVORNLogicUtils::processCommand(setDataCmd.get());
}

void inVORNDocumentHelper::recomposeDocument() {
    InterfacePtr<IStoryList> stories(fDocument, IID_ISTORYLIST);
    if (!DTP_ASSERT(stories)) return;
    for (int32_t i = 0; i < stories->GetStoryCount(); ++i) {
        InterfacePtr<IFrameListComposer> composer(fDocument.GetDataBase(), stories->GetNthStoryUID(i),
                                                  IID_IFRAMELISTCOMPOSER);
        // Stories that offer no frame list composer are skipped, and the walk goes on with the
        // next one.
        if (composer) composer->RecomposeThruLastFrame();
    }
}

void inVORNDocumentHelper::displayErrorsOnDocument() {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItemTextNew> frame = factory ? factory->createTextNew() : nullptr;
    if (!frame) return;
    dtpPageInfo page;
    if (getPageInfo(page, 0))
        frame->setLocation(page.margins.left, page.margins.top, page.margins.right, page.margins.bottom);
    frame->setDocument(this);
    const std::set<std::u16string> layers = getLayers(false);
    // The set is sorted by name, so this is the alphabetically first user layer, not the top one
    // in the document.
    frame->setLayer(layers.empty() ? kDefaultLayerName : *layers.begin(), true);
    // The text helper is asked for after create, since it works on the text of the frame that
    // create makes.
    if (!frame->create() || !frame->getTextHelper()) return;
    // Each line goes in at the start, so walking backwards leaves them in buffer order.
    const std::vector<dtpLog::MonitorEntry> entries = dtpLog::getInstance().copyMonitoredEntries();
    // Repeated messages are written once, at the place of their last occurrence. For the entries
    // A, B, A the backward walk inserts A, puts B in front of it and skips the older A, so the
    // frame reads B, A.
    std::set<std::u16string> written;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->level != dtpLog::kError) continue;
        const std::u16string line = entry->message + u"\r\n";
        if (written.insert(line).second) frame->getTextHelper()->importTaggedText(line, 0, true);
    }
}
