// Whole-document operations of the stand-in: the open-file command, the document file handler with
// its layout windows, and the XML element command behind the element utilities.
#include "CPMUnknown.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IDocument.h"
#include "CmdUtils.h"
#include "Command.h"
#include "DocumentFile.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "HostApp.h"
#include "IDocumentUtils.h"
#include "IOpenFileCmdData.h"
#include "IResponder.h"
#include "IXMLElementCommands.h"
#include "IXMLStructure.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "XMLStructure.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// Opens, saves and closes documents, keeps their layout windows, and edits XML elements. Opening a
// file and changing an element run as commands: the caller puts the settings into a data interface
// on the command object, and Do() reads them from there, so they must be set before the command is
// processed. Saving and closing are direct calls on the document utilities. Failures set the
// global error through setError, and the direct calls also return kFailure. The layout windows,
// held by database serial number, are the state that the utilities keep between calls.
void setError(const char* message) {
    PMString text(message);
    text.SetTranslatable(false);
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
}

// ---- open -------------------------------------------------------------------------------------

class COpenFileCmdData : public CPMUnknown<IOpenFileCmdData> {
public:
    explicit COpenFileCmdData(Boss* boss) : CPMUnknown<IOpenFileCmdData>(boss) {}
    // The braces fill Settings by position, so their order must match its declaration.
    void Set(const std::string& path, int32_t uiFlags, int32_t option) override { settings_ = {path, uiFlags, option}; }
    const Settings& Get() const override { return settings_; }

private:
    Settings settings_;
};
CREATE_PMINTERFACE(COpenFileCmdData, kOpenFileCmdDataImpl);

// Opens the file into the document list; the item list then names the new document.
class OpenDocCmd : public Command {
public:
    explicit OpenDocCmd(Boss* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override {
        InterfacePtr<IOpenFileCmdData> data(this, IID_IOPENFILECMDDATA);
        const IOpenFileCmdData::Settings& s = data->Get();
        // Only kOpenCopy asks for a copy; with another option value the second argument is false.
        IDataBase* db = DocumentModel::Open(s.path, s.option == IOpenFileCmdData::kOpenCopy);
        // On failure the item list is left as it was and no responder is signalled.
        if (!db) return setError("Open Document: the file cannot be opened\n");
        SetItemList(UIDList(UIDRef(db, db->GetRootUID())));
        Responders::SignalDocument(kDuringOpenDocSignalResponderService, UIDRef(db, db->GetRootUID()));
    }
    PMString* CreateName() override { return new PMString("Open Document"); }
};
CREATE_PMINTERFACE(OpenDocCmd, kOpenDocCmdImpl);

// ---- save and close ---------------------------------------------------------------------------

class CDocumentUtils : public CPMUnknown<IDocumentUtils> {
public:
    explicit CDocumentUtils(Boss* boss) : CPMUnknown<IDocumentUtils>(boss) {}
    // Saving needs a document that is open and already has a file path. One without a path can be
    // written only through SaveAs, where the caller names the file.
    bool CanSave(const UIDRef& document) const override {
        IDataBase* db = openDocument(document);
        return db && !db->GetFilePath().empty();
    }
    bool CanClose(const UIDRef& document) const override { return openDocument(document) != nullptr; }
    ErrorCode Save(const UIDRef& document, int32_t) override {
        if (!CanSave(document)) return fail("Save: the document has no file\n");
        IDataBase* db = document.GetDataBase();
        return saveTo(db, db->GetFilePath());
    }
    ErrorCode SaveAs(const UIDRef& document, const std::string& path, int32_t) override {
        IDataBase* db = openDocument(document);
        // CanSave is not asked here, because the document needs no path of its own for this.
        if (!db || path.empty()) return fail("Save As: no document or no file name\n");
        return saveTo(db, path);
    }
    ErrorCode Close(const UIDRef& document, bool save, int32_t uiFlags, int32_t) override {
        if (!CanClose(document)) return fail("Close: no such open document\n");
        // A failed save ends the close before anything is released, so the document and its
        // windows stay open. Save has already set the error text.
        if (save && Save(document, uiFlags) != kSuccess) return kFailure;
        IDataBase* db = document.GetDataBase();
        // The windows are released while the database can still be asked for its serial number;
        // nothing here may count on db after DocumentModel::Close.
        windows_.erase(db->GetSerial());
        DocumentModel::Close(db);
        return kSuccess;
    }
    // A new layout window brings its document to the front.
    void OpenLayoutWindow(const UIDRef& document) override {
        IDataBase* db = openDocument(document);
        if (!db) return;
        InterfacePtr<IDocument> front(document, IID_IDOCUMENT);
        // Every call makes another window, also when the document has some already. The window
        // gets the document as front in its own context, and then the session's context is
        // switched to it as well.
        Boss* window = Boss::Create(GetBoss()->Context(), kLayoutWindowBoss);
        InterfacePtr<IActiveContext> windowContext(window, IID_IACTIVECONTEXT);
        if (windowContext && front) windowContext->SetFrontDocument(front.get());
        // The map takes over the reference from Create. New windows go to the end, so the oldest
        // one is number 0.
        windows_[db->GetSerial()].emplace_back(window);
        InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
        if (context && front) context->SetFrontDocument(front.get());
    }
    int32_t CountLayoutWindows(const UIDRef& document) const override {
        auto found = windows_.find(document.GetDataBaseSerial());
        // The document must still be in the open list, so a leftover map entry alone does not
        // count.
        return openDocument(document) && found != windows_.end() ? int32_t(found->second.size()) : 0;
    }
    IPMUnknown* GetNthLayoutWindow(const UIDRef& document, int32_t n) const override {
        auto found = windows_.find(document.GetDataBaseSerial());
        // With two windows, n may be 0 or 1; -1 and 2 both answer null.
        if (!openDocument(document) || found == windows_.end() || n < 0 || size_t(n) >= found->second.size())
            return nullptr;
        // The pointer outlives the temporary InterfacePtr only because windows_ holds the window,
        // so callers must not use it after Close.
        return InterfacePtr<IActiveContext>(found->second[size_t(n)].get(), IID_IACTIVECONTEXT).get();
    }

private:
    // Answers the database only while it is in the application's document list, otherwise null.
    // GetDataBase must give null or a live database, since its context is read before the list is
    // searched.
    static IDataBase* openDocument(const UIDRef& document) {
        IDataBase* db = document.GetDataBase();
        if (!db) return nullptr;
        const std::vector<IDataBase*>& open = db->Context().app.Documents();
        return std::find(open.begin(), open.end(), db) != open.end() ? db : nullptr;
    }
    static ErrorCode fail(const char* message) {
        setError(message);
        return kFailure;
    }
    static ErrorCode saveTo(IDataBase* db, const std::string& path) {
        InterfacePtr<IDocumentLog> history(db, db->GetRootUID(), IID_IDOCUMENTLOG);
        // Noted before the file is written, so that the log already includes this save when the
        // document goes out.
        if (history) history->NoteSave(IDocumentLog::kThisPlatform);
        return DocumentModel::SaveAs(db, path) ? kSuccess : fail("Save: the file cannot be written\n");
    }
    // A boss is reference counted, so the map gives up its reference instead of deleting an object
    // that others may still hold.
    struct ReleaseBoss {
        void operator()(Boss* boss) const { boss->Release(); }
    };
    // Layout windows by database serial number (a closed database's number is never given again).
    std::map<uint32_t, std::vector<std::unique_ptr<Boss, ReleaseBoss>>> windows_;
};
CREATE_PMINTERFACE(CDocumentUtils, kDocumentUtilsImpl);

// ---- XML elements -----------------------------------------------------------------------------

class CXMLElementCmdData : public CPMUnknown<IXMLElementCmdData> {
public:
    explicit CXMLElementCmdData(Boss* boss) : CPMUnknown<IXMLElementCmdData>(boss) {}
    void Set(const Settings& settings) override { settings_ = settings; }
    const Settings& Get() const override { return settings_; }

private:
    Settings settings_;
};
CREATE_PMINTERFACE(CXMLElementCmdData, kXMLElementCmdDataImpl);

// One command for all the element operations, chosen by s.operation. For kCreate, s.element is the
// parent of the new element; for the others it is the element acted on.
class XMLElementCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        InterfacePtr<IXMLElementCmdData> data(this, IID_IXMLELEMENTCMDDATA);
        const IXMLElementCmdData::Settings& s = data->Get();
        IDataBase* db = s.element.GetDataBase();
        // Checked for every operation, so the cases below can use s.element without testing it
        // again.
        if (!isElement(db, s.element.GetUID())) return setError("XML Element: no element\n");
        switch (s.operation) {
        case IXMLElementCmdData::kCreate: {
            InterfacePtr<IXMLTag> tag(db, s.tag, IID_IXMLTAG);
            if (!tag) return setError("New XML Element: no tag\n");
            const UID created = XMLStructure::NewElement(db, tag->GetName(), s.element.GetUID(), s.index);
            if (s.contentKind != IXMLElement::kNoContent &&
                !XMLStructure::SetContent(db, created, s.contentKind, s.content))
                return setError("New XML Element: the content cannot be given\n");
            // Set only once the content was accepted, as CreateElement reads the new UID from this
            // list.
            SetItemList(UIDList(UIDRef(db, created)));
            return;
        }
        case IXMLElementCmdData::kMove:
            // The parent is checked first, so that Move is given only an existing element as the
            // target.
            if (!isElement(db, s.parent) || !XMLStructure::Move(db, s.element.GetUID(), s.parent, s.index))
                return setError("Move XML Element: the parent cannot take the element\n");
            break;
        case IXMLElementCmdData::kDelete:
            // The root is refused before Delete is tried, so the structure keeps its top element.
            if (s.element.GetUID() == XMLStructure::GetRoot(db) || !XMLStructure::Delete(db, s.element.GetUID()))
                return setError("Delete XML Element: the element cannot be deleted\n");
            break;
        case IXMLElementCmdData::kSetAttribute: {
            // This operation carries exactly one name and value, which is how SetAttribute below
            // fills the map.
            if (s.attributes.size() != 1 || !isXMLName(s.attributes.begin()->first))
                return setError("XML Attribute: the name is no XML name\n");
            InterfacePtr<IXMLElement>(s.element, IID_IXMLELEMENT)
                ->SetAttribute(s.attributes.begin()->first, s.attributes.begin()->second);
            break;
        }
        case IXMLElementCmdData::kSetAttributes: {
            InterfacePtr<IXMLElement> element(s.element, IID_IXMLELEMENT);
            // A copy, because SetAttribute changes the element's attributes while the loop goes
            // through the names.
            const IXMLElement::Attributes before = element->GetAttributes();
            // Names absent from the new set are given empty text. With a and b before and b and c
            // wanted, only a is emptied here.
            for (const auto& [name, value] : before)
                if (!s.attributes.count(name)) element->SetAttribute(name, u"");
            for (const auto& [name, value] : s.attributes)
                if (!value.empty()) element->SetAttribute(name, value);
            break;
        }
        }
        // kCreate has returned by now, since its list names the new element and not the parent.
        SetItemList(UIDList(s.element));
    }
    PMString* CreateName() override { return new PMString("XML Element"); }

private:
    // A letter, '_' or ':' (or any character beyond ASCII), then also digits, '-' and '.'.
    static bool isXMLName(const std::u16string& name) {
        // The test is per UTF-16 unit. Both halves of a surrogate pair are above 0x80, so
        // characters beyond the basic plane pass as well.
        auto start = [](char16_t c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c >= 0x80;
        };
        if (name.empty() || !start(name[0])) return false;
        // "a-1" passes, "1a" has already failed on its first character, and "a b" fails on the
        // space.
        for (char16_t c : name)
            if (!start(c) && !(c >= u'0' && c <= u'9') && c != u'-' && c != u'.') return false;
        return true;
    }
    static bool isElement(IDataBase* db, UID uid) {
        // The UID is tested before its class is asked for, and the class must be kXMLElementBoss
        // itself.
        return db && db->IsValidUID(uid) && db->GetClass(uid) == kXMLElementBoss;
    }
};
CREATE_PMINTERFACE(XMLElementCmd, kXMLElementCmdImpl);

class CXMLElementCommands : public CPMUnknown<IXMLElementCommands> {
public:
    explicit CXMLElementCommands(Boss* boss) : CPMUnknown<IXMLElementCommands>(boss) {}
    ErrorCode CreateElement(const UIDRef& parent, UID tag, IXMLElement::ContentKind kind, UID content, int32_t index,
                            UID* created) override {
        IXMLElementCmdData::Settings s;
        s.operation = IXMLElementCmdData::kCreate;
        s.element = parent;
        s.tag = tag;
        s.contentKind = kind;
        s.content = content;
        s.index = index;
        UIDList items;
        const ErrorCode code = run(s, &items);
        // The caller's UID is written on failure too, as kInvalidUID, and created may be null.
        if (created) *created = code == kSuccess && items.Length() == 1 ? items[0] : kInvalidUID;
        return code;
    }
    ErrorCode MoveElement(const UIDRef& element, UID parent, int32_t index) override {
        IXMLElementCmdData::Settings s;
        s.operation = IXMLElementCmdData::kMove;
        s.element = element;
        s.parent = parent;
        s.index = index;
        return run(s, nullptr);
    }
    ErrorCode DeleteElement(const UIDRef& element) override {
        IXMLElementCmdData::Settings s;
        s.operation = IXMLElementCmdData::kDelete;
        s.element = element;
        return run(s, nullptr);
    }
    ErrorCode SetAttribute(const UIDRef& element, const std::u16string& name, const std::u16string& value) override {
        IXMLElementCmdData::Settings s;
        s.operation = IXMLElementCmdData::kSetAttribute;
        s.element = element;
        s.attributes[name] = value;
        return run(s, nullptr);
    }
    ErrorCode SetAttributes(const UIDRef& element, const IXMLElement::Attributes& attributes) override {
        IXMLElementCmdData::Settings s;
        s.operation = IXMLElementCmdData::kSetAttributes;
        s.element = element;
        s.attributes = attributes;
        return run(s, nullptr);
    }

private:
    // Shared by all the methods above: makes a fresh command, fills its settings and processes it.
    // items may be null when the caller has no use for the resulting list.
    static ErrorCode run(const IXMLElementCmdData::Settings& settings, UIDList* items) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kXMLElementCmdBoss));
        if (!cmd) return kFailure;
        // The settings live on the command object itself, where Do() looks them up, so this has to
        // precede ProcessCommand.
        InterfacePtr<IXMLElementCmdData>(cmd, IID_IXMLELEMENTCMDDATA)->Set(settings);
        const ErrorCode code = CmdUtils::ProcessCommand(cmd.get());
        if (items) *items = cmd->GetItemList();
        return code;
    }
};
CREATE_PMINTERFACE(CXMLElementCommands, kXMLElementCommandsImpl);

}  // namespace
