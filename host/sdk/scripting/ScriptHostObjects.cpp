// The host's own objects of a script: the application with the job's arguments, open documents and
// the document in front;
// a document's name, pages, sections, save and close; pages with their page items, and sections; File, SaveOptions, $ and alert. Every change
// of a document goes through a host command.
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostApp.h"
#include "HostSession.h"
#include "HostText.h"
#include "IActiveContext.h"
#include "IDocument.h"
#include "IDocumentUtils.h"
#include "IHierarchy.h"
#include "IMasterPage.h"
#include "IPageList.h"
#include "ISection.h"
#include "ISectionList.h"
#include "ISpread.h"
#include "IStructureCmdData.h"
#include "InterfacePtr.h"
#include "ScriptBinding.h"
#include "ScriptManager.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

// Keys built with DUK_HIDDEN_SYMBOL are out of reach of ordinary property access in a script, so
// the host can keep its state on script objects without showing it. A collection carries
// "document"; a File carries "path" and, once set, "handle" and "binary"; "filePrototype" lives in
// the global stash.
#define HIDDEN_DOCUMENT DUK_HIDDEN_SYMBOL("document")
#define HIDDEN_PATH DUK_HIDDEN_SYMBOL("path")
#define HIDDEN_HANDLE DUK_HIDDEN_SYMBOL("handle")
#define HIDDEN_BINARY DUK_HIDDEN_SYMBOL("binary")
#define HIDDEN_FILE_PROTOTYPE DUK_HIDDEN_SYMBOL("filePrototype")

// These two words are what SaveOptions hands to scripts, and documentClose compares its argument
// with literals of its own. A changed word must change in both places, or close would refuse the
// host's own option as unknown.
constexpr const char* kSaveNo = "no";
constexpr const char* kSaveYes = "yes";

// The message and code are taken from the host's global error state, not passed in, so call this
// directly after the host call that failed, before other host work can replace them.
[[noreturn]] void throwCommandError(duk_context* ctx) {
    ThrowError(ctx, ErrorUtils::PMGetGlobalErrorString().GetText(), ErrorUtils::PMGetGlobalErrorCode());
}

// Returns only when the command succeeded; a failure leaves through ThrowError. Callers therefore
// go on without a check, as pagesAdd does when it reads the new spread from the command's item
// list.
void runCommand(duk_context* ctx, ICommand* cmd) {
    if (CmdUtils::ProcessCommand(cmd) != kSuccess) throwCommandError(ctx);
}

// Serves as the setter of read-only accessors. Without a setter, JavaScript ignores such an
// assignment silently outside strict mode; here the script gets an error instead.
duk_ret_t readOnly(duk_context* ctx) { ThrowError(ctx, HostApp::Current()->Scripting().ErrorText(kScriptReadOnlyPropertyError)); }

// Writes the arguments, each as String() makes it, to the run's output.
std::u16string joinArguments(duk_context* ctx) {
    // The texts are joined without a separator: the arguments "a" and 1 give "a1", and no
    // arguments give an empty text. The loop takes everything on the value stack as an argument,
    // so this must run before the calling function pushes values of its own.
    std::u16string text;
    for (duk_idx_t i = 0, n = duk_get_top(ctx); i < n; ++i) text += ToText(ctx, i);
    return text;
}

// ---- the application ------------------------------------------------------------------------------

duk_ret_t scriptArgGetValue(duk_context* ctx) {
    // An argument the job did not pass reads as an empty string, not undefined, so a script can't
    // tell a missing argument from an empty one.
    const auto& arguments = RunOf(ctx).params.arguments;
    auto found = arguments.find(ToText(ctx, 0));
    PushText(ctx, found == arguments.end() ? std::u16string() : found->second);
    return 1;
}

// Each read of scriptArgs makes a fresh object. It holds no values itself: getValue looks them up
// in the parameters of the current run.
duk_ret_t applicationScriptArgs(duk_context* ctx) {
    duk_push_object(ctx);
    AddMethod(ctx, -1, "getValue", scriptArgGetValue, 1);
    return 1;
}

// The open documents, in the order they were opened, as an array.
duk_ret_t applicationDocuments(duk_context* ctx) {
    duk_idx_t documents = duk_push_array(ctx);
    // Documents reach the script as serial number and root UID, not as pointers, so that a later
    // call can look the database up again.
    const std::vector<IDataBase*>& open = HostApp::Current()->Documents();
    for (size_t i = 0; i < open.size(); ++i) {
        PushObject(ctx, {open[i]->GetSerial(), open[i]->GetRootUID(), kDocBoss});
        duk_put_prop_index(ctx, documents, duk_uarridx_t(i));
    }
    return 1;
}

// The document of the session's active context; an error when none is in front.
duk_ret_t applicationActiveDocument(duk_context* ctx) {
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    // A missing context and a context without a document end in the same script error.
    IDocument* document = context ? context->GetContextDocument() : nullptr;
    if (!document) ThrowError(ctx, u"No document is in front");
    const UIDRef front = GetUIDRef(document);
    PushObject(ctx, {front.GetDataBase()->GetSerial(), front.GetUID(), kDocBoss});
    return 1;
}

// ---- documents ------------------------------------------------------------------------------------

IDataBase* thisDataBase(duk_context* ctx, ObjectRef* ref = nullptr) {
    // Methods that act on the object itself, not just on its document, pass ref to get the
    // object's UID along with the database.
    ObjectRef object = ThisObject(ctx);
    if (ref) *ref = object;
    return DataBaseOf(object);
}

// The document of a collection (its hidden serial number).
IDataBase* collectionDataBase(duk_context* ctx) {
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, HIDDEN_DOCUMENT);
    // The lookup by serial number is repeated on every call, because a script can keep a
    // collection after its document has closed. A null result then becomes a script error instead
    // of a stale pointer.
    IDataBase* db = IDataBase::FromSerial(duk_get_uint(ctx, -1));
    duk_pop_2(ctx);
    if (!db) ThrowError(ctx, "object no longer exists");
    return db;
}

// The whole number at the stack index, checked against a collection of count entries.
int32_t indexArgument(duk_context* ctx, duk_idx_t index, int32_t count, const char16_t* what) {
    // duk_to_number converts the stack entry in place, so the message below shows the converted
    // value: "abc" is reported as NaN. The test is written as a negation because every comparison
    // with NaN is false. With a count of 3, the values 0, 1 and 2 pass, while 3, -1, 1.5 and NaN
    // are refused.
    double at = duk_to_number(ctx, index);
    if (!(at >= 0 && at < count && at == std::floor(at)))
        ThrowError(ctx, u"No " + std::u16string(what) + u" at that index: " + ToText(ctx, index));
    return int32_t(at);
}

// The count is read at the time of the call, so the index is checked against the pages as they are
// now, and GetNthPageUID only gets an index within that count.
UID pageAt(duk_context* ctx, IDataBase* db, duk_idx_t index) {
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    return pages->GetNthPageUID(indexArgument(ctx, index, pages->GetPageCount(), u"page"));
}

// Asks the page list anew, so the result follows pages added or removed since the collection was
// made.
duk_ret_t pagesCount(duk_context* ctx) {
    IDataBase* db = collectionDataBase(ctx);
    duk_push_int(ctx, InterfacePtr<IPageList>(db, db->GetRootUID(), IID_IPAGELIST)->GetPageCount());
    return 1;
}

duk_ret_t pagesItem(duk_context* ctx) {
    IDataBase* db = collectionDataBase(ctx);
    PushObject(ctx, {db->GetSerial(), pageAt(ctx, db, 0), kPageBoss});
    return 1;
}

// A new spread with one page at the end, under the master of the last page.
duk_ret_t pagesAdd(duk_context* ctx) {
    IDataBase* db = collectionDataBase(ctx);
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    // The master is read before the command runs, while the last page is still the one before the
    // new spread. The index is the count less one, so the document must have at least one page.
    // When the page offers no IMasterPage, kInvalidUID is passed as the master.
    InterfacePtr<IMasterPage> lastMaster(db, pages->GetNthPageUID(pages->GetPageCount() - 1), IID_IMASTERPAGE);
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kNewSpreadCmdBoss));
    InterfacePtr<INewSpreadCmdData>(cmd, IID_INEWSPREADCMDDATA)->Set(UIDRef(db, db->GetRootUID()), 1, -1, 0, 1, 0, 0, 0, 0);
    InterfacePtr<IApplyMasterCmdData>(cmd, IID_IAPPLYMASTERCMDDATA)
        ->SetApplyMasterCmdData(UIDRef(db, lastMaster ? lastMaster->GetMasterSpreadUID() : kInvalidUID), 0);
    runCommand(ctx, cmd.get());
    // The item list is read after the command has run, since it is the command that supplies the
    // new spread. The spread's first page is what the script gets back.
    InterfacePtr<ISpread> spread(cmd->GetItemList().GetRef(0), IID_ISPREAD);
    PushObject(ctx, {db->GetSerial(), spread->GetNthPageUID(0), kPageBoss});
    return 1;
}

duk_ret_t sectionsCount(duk_context* ctx) {
    IDataBase* db = collectionDataBase(ctx);
    duk_push_int(ctx, InterfacePtr<ISectionList>(db, db->GetRootUID(), IID_ISECTIONLIST)->GetSectionCount());
    return 1;
}

duk_ret_t sectionsItem(duk_context* ctx) {
    IDataBase* db = collectionDataBase(ctx);
    InterfacePtr<ISectionList> sections(db, db->GetRootUID(), IID_ISECTIONLIST);
    // Checked against the live section count, so an index that was valid when the collection was
    // made can be refused later.
    const int32_t at = indexArgument(ctx, 0, sections->GetSectionCount(), u"section");
    PushObject(ctx, {db->GetSerial(), sections->GetNthSectionUID(at), kSectionBoss});
    return 1;
}

// A collection of the document's objects: indexed as they are now, and counted, added to and
// looked up live through its methods.
void pushCollection(duk_context* ctx, IDataBase* db, const std::vector<UID>& members, ClassID cls) {
    // A plain object, not an array: it has no length of its own, and scripts use count() instead.
    // The numbered entries are a snapshot. After pages.add() on a collection of 2 pages, count()
    // gives 3 while index 2 is still undefined; reading document.pages again gives a new
    // collection with all three.
    duk_idx_t collection = duk_push_object(ctx);
    // The serial number is what collectionDataBase reads back; without it, count, item and add
    // could not find their document.
    duk_push_uint(ctx, db->GetSerial());
    duk_put_prop_string(ctx, collection, HIDDEN_DOCUMENT);
    for (size_t i = 0; i < members.size(); ++i) {
        PushObject(ctx, {db->GetSerial(), members[i], cls});
        duk_put_prop_index(ctx, collection, duk_uarridx_t(i));
    }
}

duk_ret_t documentPages(duk_context* ctx) {
    IDataBase* db = thisDataBase(ctx);
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    // The UIDs are gathered first, so that pushCollection can serve pages and sections alike. It
    // leaves the collection on top of the stack, which is where the AddMethod calls expect it.
    std::vector<UID> uids;
    for (int32_t i = 0; i < pages->GetPageCount(); ++i) uids.push_back(pages->GetNthPageUID(i));
    pushCollection(ctx, db, uids, kPageBoss);
    AddMethod(ctx, -1, "count", pagesCount, 0);
    AddMethod(ctx, -1, "item", pagesItem, 1);
    AddMethod(ctx, -1, "add", pagesAdd, 0);
    return 1;
}

duk_ret_t documentSections(duk_context* ctx) {
    IDataBase* db = thisDataBase(ctx);
    InterfacePtr<ISectionList> sections(db, db->GetRootUID(), IID_ISECTIONLIST);
    std::vector<UID> uids;
    for (int32_t i = 0; i < sections->GetSectionCount(); ++i) uids.push_back(sections->GetNthSectionUID(i));
    pushCollection(ctx, db, uids, kSectionBoss);
    AddMethod(ctx, -1, "count", sectionsCount, 0);
    AddMethod(ctx, -1, "item", sectionsItem, 1);
    return 1;
}

duk_ret_t documentName(duk_context* ctx) {
    IDataBase* db = thisDataBase(ctx);
    PushText(ctx, InterfacePtr<IDocument>(db, db->GetRootUID(), IID_IDOCUMENT)->GetName().GetText());
    return 1;
}

// Declared ahead because documentSave takes the same kinds of path as the File constructor, while
// the definition stands with the other file functions.
std::string filePathOf(duk_context* ctx, duk_idx_t index);

duk_ret_t documentSave(duk_context* ctx) {
    ObjectRef ref;
    IDataBase* db = thisDataBase(ctx, &ref);
    Utils<IDocumentUtils> documents;
    UIDRef document(db, ref.uid);
    // Only an undefined argument means a plain save. Null or a number counts as a given target and
    // is refused by filePathOf, before SaveAs is called.
    ErrorCode code = duk_is_undefined(ctx, 0) ? documents->Save(document, 0)
                                              : documents->SaveAs(document, filePathOf(ctx, 0), 0);
    if (code != kSuccess) throwCommandError(ctx);
    // Returns the document itself, so that calls can be chained, as in doc.save().close().
    duk_push_this(ctx);
    return 1;
}

// Without save options only an unchanged document closes: a script must say what happens to changes.
duk_ret_t documentClose(duk_context* ctx) {
    ObjectRef ref;
    IDataBase* db = thisDataBase(ctx, &ref);
    // An undefined option and an empty string are treated alike. Such a close passes the test
    // below only when the database is unmodified, and then goes on with save false. "yes" saves,
    // "no" drops the changes, and another word is an error raised before Close is called.
    std::u16string option = duk_is_undefined(ctx, 0) ? std::u16string() : ToText(ctx, 0);
    bool save = option == u"yes";
    if (option.empty() && db->IsModified())
        ThrowError(ctx, "The document has changes: close it with SaveOptions.yes or SaveOptions.no");
    if (!option.empty() && !save && option != u"no") ThrowError(ctx, u"Unknown save option " + option);
    if (Utils<IDocumentUtils>()->Close(UIDRef(db, ref.uid), save, 0, 0) != kSuccess) throwCommandError(ctx);
    return 0;
}

// ---- pages and sections ---------------------------------------------------------------------------

duk_ret_t pageName(duk_context* ctx) {
    ObjectRef ref;
    IDataBase* db = thisDataBase(ctx, &ref);
    // The name is the page string from the document's page list, so it follows the section
    // numbering and is no stored property of the page.
    PushText(ctx, InterfacePtr<IPageList>(db, db->GetRootUID(), IID_IPAGELIST)->GetPageString(ref.uid, false).GetText());
    return 1;
}

// The page's top-level page items, back to front, as an array.
duk_ret_t pageAllPageItems(duk_context* ctx) {
    ObjectRef ref;
    IDataBase* db = thisDataBase(ctx, &ref);
    // Page items are asked for by the page's position in its spread, which the page doesn't supply
    // here. So the code goes up to the parent spread and compares page UIDs until it meets this
    // page. If the parent offers no ISpread, the array stays empty.
    UID spreadUID = InterfacePtr<IHierarchy>(db, ref.uid, IID_IHIERARCHY)->GetParentUID();
    InterfacePtr<ISpread> spread(db, spreadUID, IID_ISPREAD);
    duk_idx_t items = duk_push_array(ctx);
    for (int32_t page = 0; spread && page < spread->GetNumPages(); ++page) {
        if (spread->GetNthPageUID(page) != ref.uid) continue;
        const UIDList onPage = spread->GetItemsOnPage(page);
        for (int32_t i = 0; i < onPage.Length(); ++i) {
            // The class is looked up for each item, as the items of a page may differ in class.
            PushObject(ctx, {db->GetSerial(), onPage[i], db->GetClass(onPage[i])});
            duk_put_prop_index(ctx, items, duk_uarridx_t(i));
        }
    }
    return 1;
}

duk_ret_t pageRemove(duk_context* ctx) {
    ObjectRef ref;
    IDataBase* db = thisDataBase(ctx, &ref);
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kDeletePageCmdBoss));
    // The command finds the page to delete through its item list, so the list must be set before
    // the command runs.
    cmd->SetItemList(UIDList(UIDRef(db, ref.uid)));
    runCommand(ctx, cmd.get());
    return 0;
}

// The number of the section's first page: its start number, or the number it continues with.
int32_t firstNumber(IDataBase* db, ISection* section) {
    // A start number above 0 is the section's own. With 0 the section continues, and the number is
    // read from the text shown for its first page. The whole text must be a positive number: "12"
    // gives 12, while "iv", "A-3" and "12a" give 1.
    if (section->GetStartNumber() > 0) return section->GetStartNumber();
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    std::string shown = pages->GetPageString(section->GetStartPageUID(), false).GetPlatformString();
    char* end = nullptr;
    long number = std::strtol(shown.c_str(), &end, 10);
    return end != shown.c_str() && *end == '\0' && number > 0 ? int32_t(number) : 1;
}

// Gives the section a start number (0: continue the previous section's numbering).
void modifySection(duk_context* ctx, IDataBase* db, UID uid, ISection* section, int32_t startNumber) {
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kModifySectionSettingsCmdBoss));
    InterfacePtr<ISectionCmdData> data(cmd, IID_ISECTIONCMDDATA);
    // Prefix, marker, style and the include-prefix setting are handed over as they stand, because
    // the command takes the settings as a whole; only the numbering is meant to change. The
    // continue flag is derived from startNumber == 0, so the two can't contradict each other.
    data->Set(UIDRef(db, db->GetRootUID()), section->GetStartPageUID(), startNumber, section->GetPrefix(),
              section->GetMarker(), section->GetStyle(), startNumber == 0, false);
    data->SetIncludePrefix(section->GetIncludePrefix());
    cmd->SetItemList(UIDList(UIDRef(db, uid)));
    runCommand(ctx, cmd.get());
}

// Fills db and uid as well as returning the interface, because the setters need both to build the
// command in modifySection.
InterfacePtr<ISection> thisSection(duk_context* ctx, IDataBase*& db, UID& uid) {
    ObjectRef ref;
    db = thisDataBase(ctx, &ref);
    uid = ref.uid;
    return InterfacePtr<ISection>(db, uid, IID_ISECTION);
}

duk_ret_t sectionContinueNumbering(duk_context* ctx) {
    IDataBase* db;
    UID uid;
    // A stored start number of 0 stands for continued numbering throughout these functions.
    duk_push_boolean(ctx, thisSection(ctx, db, uid)->GetStartNumber() == 0);
    return 1;
}

duk_ret_t sectionSetContinueNumbering(duk_context* ctx) {
    IDataBase* db;
    UID uid;
    InterfacePtr<ISection> section = thisSection(ctx, db, uid);
    bool continues = duk_to_boolean(ctx, 0);
    // Setting the value the section already has runs no command. Turning continuation off fixes
    // the number now in effect: a section that continues at 12 gets start number 12, so its first
    // page keeps its number. Turning it on stores 0.
    if (continues != (section->GetStartNumber() == 0))
        modifySection(ctx, db, uid, section.get(), continues ? 0 : firstNumber(db, section.get()));
    return 0;
}

duk_ret_t sectionPageNumberStart(duk_context* ctx) {
    IDataBase* db;
    UID uid;
    InterfacePtr<ISection> section = thisSection(ctx, db, uid);
    // Gives a number for a continuing section too, where the stored start number would be 0.
    duk_push_int(ctx, firstNumber(db, section.get()));
    return 1;
}

// A start number ends the continued numbering, as it does in the section settings.
duk_ret_t sectionSetPageNumberStart(duk_context* ctx) {
    IDataBase* db;
    UID uid;
    InterfacePtr<ISection> section = thisSection(ctx, db, uid);
    double number = duk_to_number(ctx, 0);
    // The negated test also refuses NaN, as from a text that is no number. 0 is refused because
    // modifySection would take it as continued numbering, 2.5 because it isn't whole, and values
    // above INT32_MAX because the cast below could not hold them.
    if (!(number >= 1 && number <= INT32_MAX && number == std::floor(number)))
        ThrowError(ctx, u"A page number start must be a whole number from 1 on, not " + ToText(ctx, 0));
    modifySection(ctx, db, uid, section.get(), int32_t(number));
    return 0;
}

// ---- files ----------------------------------------------------------------------------------------

std::u16string thisPath(duk_context* ctx) {
    duk_push_this(ctx);
    // The path marks an object as a File. A File method called on another object, as through
    // call(), ends here with an error.
    if (!duk_get_prop_string(ctx, -1, HIDDEN_PATH)) ThrowError(ctx, "The value is no File");
    std::u16string path = GetText(ctx, -1);
    duk_pop_2(ctx);
    return path;
}

// The path of a File or of a string.
std::string filePathOf(duk_context* ctx, duk_idx_t index) {
    // When the object has no hidden path, the lookup still leaves an undefined value on the stack.
    // The next statement for objects pops it, so both outcomes keep the stack balanced. The type
    // test comes first because a property lookup on undefined or null would raise an error of its
    // own.
    if (duk_is_object(ctx, index) && duk_get_prop_string(ctx, index, HIDDEN_PATH)) {
        std::string path = HostText::ToUTF8(GetText(ctx, -1));
        duk_pop(ctx);
        return path;
    }
    if (duk_is_object(ctx, index)) duk_pop(ctx);
    if (!duk_is_string(ctx, index)) ThrowError(ctx, "A File or a path is needed");
    return HostText::ToUTF8(GetText(ctx, index));
}

// A File whose encoding was never set has no such property; undefined converts to false, so UTF-8
// is the default.
bool thisIsBinary(duk_context* ctx) {
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, HIDDEN_BINARY);
    bool binary = duk_to_boolean(ctx, -1);
    duk_pop_2(ctx);
    return binary;
}

std::FILE* thisFile(duk_context* ctx, bool required) {
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, HIDDEN_HANDLE);
    // Scripts hold only a number, and the FILE pointer stays in the run's table. duk_get_int gives
    // 0 for a File that was never opened, so 0 must not be a number in use. With required false, a
    // closed or unopened file gives null instead of an error.
    int32_t handle = duk_get_int(ctx, -1);
    duk_pop_2(ctx);
    auto& files = RunOf(ctx).files;
    auto found = files.find(handle);
    if (found != files.end()) return found->second;
    if (required) ThrowError(ctx, "The file is not open");
    return nullptr;
}

// False when the file was not open.
bool closeThisFile(duk_context* ctx) {
    std::FILE* file = thisFile(ctx, false);
    if (!file) return false;
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, HIDDEN_HANDLE);
    // The entry leaves the table together with the close, so that no later call finds a FILE
    // pointer that has been closed. The old number stays on the File object but no longer matches
    // an entry.
    RunOf(ctx).files.erase(duk_get_int(ctx, -1));
    duk_pop_2(ctx);
    // Also false when fclose reports an error, for instance when buffered output can't be written
    // out.
    return std::fclose(file) == 0;
}

duk_ret_t fileClose(duk_context* ctx) {
    duk_push_boolean(ctx, closeThisFile(ctx));
    return 1;
}

// Modes: "r" read, "w" write anew, "a" append, "e" read and write an existing file.
duk_ret_t fileOpen(duk_context* ctx) {
    std::string path = HostText::ToUTF8(thisPath(ctx));
    std::u16string mode = duk_is_undefined(ctx, 0) ? u"r" : ToText(ctx, 0);
    // Each mode opens in binary form, so the C library translates no line ends and bytes pass
    // unchanged. "r" and "e" need an existing file; "w" empties one that exists.
    const char* flags = mode == u"r" ? "rb" : mode == u"w" ? "wb" : mode == u"a" ? "ab" : mode == u"e" ? "r+b" : nullptr;
    if (!flags) ThrowError(ctx, u"Unknown file mode " + mode + u": r, w, a or e");
    // Opening again first closes the file this object had open. That happens after the mode check,
    // so an unknown mode leaves the earlier file open, but before fopen, so a failed open leaves
    // the File closed.
    closeThisFile(ctx);
    std::FILE* file = std::fopen(path.c_str(), flags);
    if (file) {
        ScriptRun& run = RunOf(ctx);
        // Numbers count upwards and are not reused within the run, so a number left over on a
        // closed File can't lead to a file opened later.
        int32_t handle = run.nextFile++;
        run.files[handle] = file;
        duk_push_this(ctx);
        duk_push_int(ctx, handle);
        duk_put_prop_string(ctx, -2, HIDDEN_HANDLE);
        duk_pop(ctx);
    }
    // A failed open, such as "r" on a missing file, is reported as false and raises no error; a
    // script that ignores it gets one at the next read or write.
    duk_push_boolean(ctx, file != nullptr);
    return 1;
}

// Text is UTF-8 in the file; a binary file gives one character per byte.
duk_ret_t fileRead(duk_context* ctx) {
    std::FILE* file = thisFile(ctx, true);
    // Everything from the current position to the end is collected before decoding, because a
    // UTF-8 character may be split between two buffers. A second read at the end of the file gives
    // an empty text.
    std::string bytes;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, n);
    std::u16string text;
    if (thisIsBinary(ctx))
        for (unsigned char byte : bytes) text += char16_t(byte);
    else
        text = HostText::FromUTF8(bytes);
    PushText(ctx, text);
    return 1;
}

duk_ret_t writeFile(duk_context* ctx, const std::u16string& text) {
    std::FILE* file = thisFile(ctx, true);
    std::string bytes;
    if (thisIsBinary(ctx)) {
        // The whole text is converted before anything is written, so a character above 0xFF raises
        // the error with none of this call's text in the file. U+00E9 becomes the single byte E9
        // here, but two bytes in UTF-8.
        for (char16_t unit : text) {
            if (unit > 0xFF) ThrowError(ctx, "A binary file takes characters up to \\u00FF only");
            bytes += char(unit);
        }
    } else {
        bytes = HostText::ToUTF8(text);
    }
    // A short write gives false, not an error.
    duk_push_boolean(ctx, std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    return 1;
}

duk_ret_t fileWrite(duk_context* ctx) { return writeFile(ctx, joinArguments(ctx)); }
// The line end is a single "\n" on every platform, since files are opened in binary form.
duk_ret_t fileWriteln(duk_context* ctx) { return writeFile(ctx, joinArguments(ctx) + u"\n"); }

duk_ret_t filePath(duk_context* ctx) {
    PushText(ctx, thisPath(ctx));
    return 1;
}

duk_ret_t fileName(duk_context* ctx) {
    std::filesystem::path path(HostText::ToUTF8(thisPath(ctx)));
    PushText(ctx, HostText::FromUTF8(path.filename().string()));
    return 1;
}

duk_ret_t fileExists(duk_context* ctx) {
    std::error_code ec;
    // The overload with an error code throws no exception: a path that can't be examined counts as
    // not existing.
    duk_push_boolean(ctx, std::filesystem::exists(HostText::ToUTF8(thisPath(ctx)), ec));
    return 1;
}

duk_ret_t fileEncoding(duk_context* ctx) {
    duk_push_string(ctx, thisIsBinary(ctx) ? "BINARY" : "UTF-8");
    return 1;
}

duk_ret_t fileSetEncoding(duk_context* ctx) {
    std::u16string encoding = ToText(ctx, 0);
    // The setting is looked up at each read and write, so it can change while the file is open and
    // applies from the next call on. Only the all-capital and all-small spellings are known.
    bool binary = encoding == u"BINARY" || encoding == u"binary";
    if (!binary && encoding != u"UTF-8" && encoding != u"utf-8")
        ThrowError(ctx, u"Unknown encoding " + encoding + u": UTF-8 or BINARY");
    duk_push_this(ctx);
    duk_push_boolean(ctx, binary);
    duk_put_prop_string(ctx, -2, HIDDEN_BINARY);
    return 0;
}

// Leaves exactly one value on the stack, the prototype, on both ways out. It is built at the first
// File of a heap and kept in the global stash, so later File objects share its methods.
void pushFilePrototype(duk_context* ctx) {
    duk_push_global_stash(ctx);
    if (duk_get_prop_string(ctx, -1, HIDDEN_FILE_PROTOTYPE)) {
        duk_remove(ctx, -2);
        return;
    }
    duk_pop(ctx);
    duk_idx_t prototype = duk_push_object(ctx);
    AddAccessor(ctx, prototype, "fsName", filePath, readOnly);
    AddAccessor(ctx, prototype, "fullName", filePath, readOnly);
    AddAccessor(ctx, prototype, "name", fileName, readOnly);
    AddAccessor(ctx, prototype, "exists", fileExists, readOnly);
    AddAccessor(ctx, prototype, "encoding", fileEncoding, fileSetEncoding);
    AddMethod(ctx, prototype, "open", fileOpen, 1);
    AddMethod(ctx, prototype, "read", fileRead, 0);
    AddMethod(ctx, prototype, "write", fileWrite, DUK_VARARGS);
    AddMethod(ctx, prototype, "writeln", fileWriteln, DUK_VARARGS);
    AddMethod(ctx, prototype, "close", fileClose, 0);
    // The stack holds stash, prototype and its copy. Storing takes the copy, hence index -3 for
    // the stash, and the last removal drops the stash from beneath the prototype.
    duk_dup_top(ctx);
    duk_put_prop_string(ctx, -3, HIDDEN_FILE_PROTOTYPE);
    duk_remove(ctx, -2);
}

// File(path) and new File(path) alike; a File given is taken by its path.
duk_ret_t fileConstruct(duk_context* ctx) {
    // Only the path is taken over from a given File; its open handle and its encoding stay behind.
    // The function returns an object of its own, which in JavaScript replaces the instance made by
    // new, so both ways of calling give the same result.
    std::u16string path = HostText::FromUTF8(filePathOf(ctx, 0));
    duk_idx_t file = duk_push_object(ctx);
    PushText(ctx, path);
    duk_put_prop_string(ctx, file, HIDDEN_PATH);
    pushFilePrototype(ctx);
    duk_set_prototype(ctx, file);
    return 1;
}

// ---- output ---------------------------------------------------------------------------------------

duk_ret_t write(duk_context* ctx) {
    RunOf(ctx).Write(HostText::ToUTF8(joinArguments(ctx)));
    return 0;
}

duk_ret_t writeln(duk_context* ctx) {
    RunOf(ctx).Write(HostText::ToUTF8(joinArguments(ctx)) + "\n");
    return 0;
}

duk_ret_t alert(duk_context* ctx) {
    // No dialog opens and the script doesn't wait: the text becomes a line of the run's output,
    // marked by its prefix.
    RunOf(ctx).Write("alert: " + HostText::ToUTF8(ToText(ctx, 0)) + "\n");
    return 0;
}

}  // namespace

void AddHostMembers(duk_context* ctx, ClassID cls) {
    const ImplementationRegistry& registry = HostApp::Current()->Registry();
    // Expects the prototype of cls on top of the stack. The index is taken once as an absolute
    // one, so it stays right while members are added.
    duk_idx_t prototype = duk_get_top_index(ctx);
    if (cls == kApplicationScriptClass) {
        AddAccessor(ctx, prototype, "scriptArgs", applicationScriptArgs, readOnly);
        AddAccessor(ctx, prototype, "documents", applicationDocuments, readOnly);
        AddAccessor(ctx, prototype, "activeDocument", applicationActiveDocument, readOnly);
    } else if (registry.IsA(cls, kDocBoss)) {
        AddAccessor(ctx, prototype, "name", documentName, readOnly);
        AddAccessor(ctx, prototype, "pages", documentPages, readOnly);
        AddAccessor(ctx, prototype, "sections", documentSections, readOnly);
        // Declared with one argument, so Duktape fills in undefined when the script passes none;
        // documentSave and documentClose rely on finding a value at index 0.
        AddMethod(ctx, prototype, "save", documentSave, 1);
        AddMethod(ctx, prototype, "close", documentClose, 1);
    } else if (registry.IsA(cls, kPageBoss)) {
        AddAccessor(ctx, prototype, "name", pageName, readOnly);
        AddAccessor(ctx, prototype, "allPageItems", pageAllPageItems, readOnly);
        AddMethod(ctx, prototype, "remove", pageRemove, 0);
    } else if (registry.IsA(cls, kSectionBoss)) {
        AddAccessor(ctx, prototype, "continueNumbering", sectionContinueNumbering, sectionSetContinueNumbering);
        AddAccessor(ctx, prototype, "pageNumberStart", sectionPageNumberStart, sectionSetPageNumberStart);
    }
}

void InstallHostGlobals(duk_context* ctx) {
    // The application belongs to no document, hence serial number 0 and an invalid UID. Its
    // getters work from the host and the run and do not resolve this object to a database.
    PushObject(ctx, {0, kInvalidUID, kApplicationScriptClass});
    duk_put_global_string(ctx, "app");

    duk_push_object(ctx);
    AddMethod(ctx, -1, "write", write, DUK_VARARGS);
    AddMethod(ctx, -1, "writeln", writeln, DUK_VARARGS);
    duk_put_global_string(ctx, "$");
    duk_push_c_function(ctx, alert, 1);
    duk_put_global_string(ctx, "alert");

    duk_push_c_function(ctx, fileConstruct, 1);
    duk_put_global_string(ctx, "File");

    duk_push_object(ctx);
    duk_push_string(ctx, kSaveNo);
    duk_put_prop_string(ctx, -2, "no");
    duk_push_string(ctx, kSaveYes);
    duk_put_prop_string(ctx, -2, "yes");
    // Frozen, so that a script can't change the words that documentClose understands.
    duk_freeze(ctx, -1);
    duk_put_global_string(ctx, "SaveOptions");
}
