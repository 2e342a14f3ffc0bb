// The job doc: one document-façade operation on an opened document.
#include "DocJob.h"

#include "DocumentModel.h"
#include "HostSession.h"
#include "HostText.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNLogicDocCmd.h"
#include "InterfacePtr.h"
#include "JobOutcome.h"
#include "JobOutput.h"
#include "LogicJob.h"
#include "dtpBoundedRead.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <sstream>

namespace DocJob {

namespace {

using Args = std::vector<std::string>;

// Arguments and console output are UTF-8, while the façade's strings are UTF-16; these two helpers
// convert at that border.
std::string utf8(const std::u16string& text) { return HostText::ToUTF8(text); }
std::u16string wide(const std::string& text) { return HostText::FromUTF8(text); }

// ID or ID:TYPE.
dtpVORNObjectRef objectOf(const std::string& text) {
    // Only the first colon splits, so "P-1:A:B" gives the ID "P-1" and the type "A:B". An ID that
    // itself contains a colon therefore cannot be written here. Without a colon the whole text is
    // the ID and the type is Product.
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return dtpVORNObjectRef(wide(text), u"Product");
    return dtpVORNObjectRef(wide(text.substr(0, colon)), wide(text.substr(colon + 1)));
}

// Says on stderr why a text was refused, so callers only have to return false. The value may
// already have been changed by then ("12x" leaves 12 in it) and must not be used after a false.
bool numberOf(const std::string& text, int32_t& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused. It also
    // stops quietly at the first character that does not fit: for "12x" it reports success with
    // end at the x, which is why end is compared with the end of the text. A number beyond
    // int32_t, such as 3000000000, comes back as an error in ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        std::fprintf(stderr, "vornhost: not a whole number: \"%s\"\n", text.c_str());
        return false;
    }
    return true;
}

// Reads args[0] and args[1] unchecked, so the operation that calls it must demand at least two
// arguments in its table row.
bool pointOf(const Args& args, double& x, double& y) {
    char* end = nullptr;
    x = std::strtod(args[0].c_str(), &end);
    // The verdict on x has to be taken here, because the next strtod overwrites end.
    const bool xRead = end && *end == '\0';
    y = std::strtod(args[1].c_str(), &end);
    if (xRead && end && *end == '\0') return true;
    std::fprintf(stderr, "vornhost: not a point: %s %s\n", args[0].c_str(), args[1].c_str());
    return false;
}

// The errors raised before the operation began.
uint64_t operationErrorMark = 0;

// An operation that raised an error (an alert, an entry of the log) failed, whatever it answered.
bool report(const char* what, bool result) {
    // The operation has already run when this is reached, since its answer is passed in as an
    // argument; the count therefore includes its errors. With a mark of 2, a call that answers
    // true but logs one error brings the count to 3, and "false" is printed and returned.
    result = result && LogicJob::ErrorsSoFar() == operationErrorMark;
    std::printf("%s: %s\n", what, result ? "true" : "false");
    return result;
}

// The planned page's detail from the server; false (said why) when it cannot be had.
bool plannedPage(const Args& args, dtpObjectDetail& detail) {
    // Mounting and unmounting both need the full detail of the page, not just its ID, so it is
    // fetched through the session façade first. The detail is written only on success.
    Utils<IinVORNLogicCmd> logic;
    if (!logic) {
        std::fprintf(stderr, "vornhost: the logic plug-in's session façade is not loaded\n");
        return false;
    }
    // The second argument is the optional context ID. When it is left out, an empty context goes
    // into both context places of the request.
    const dtpContextID context(args.size() > 1 ? wide(args[1]) : u"");
    const std::vector<dtpObjectDetail> details = logic->getObjectList({dtpObjectDetailRequest(
        logic->getMainWorkspaceID(), context, dtpVORNObjectRef::Factory::createPlannedPageRef(wide(args[0])), context,
        u"", u"")});
    // One request was sent, so exactly one detail is expected. A detail with an empty object ID is
    // treated like no answer at all.
    if (details.size() != 1 || details[0].objectRef.objectID.empty()) {
        std::fprintf(stderr, "vornhost: the planned page %s cannot be read from the server\n", args[0].c_str());
        return false;
    }
    detail = details[0];
    return true;
}

// Starts at index 1, because args[0] is the object, which the callers convert themselves. On a bad
// number the list is left partly filled, and the callers return without using it.
bool uidListOf(IDataBase* db, const Args& args, UIDList& items) {
    // The list must be tied to the opened document's database, as the UIDs appended to it mean
    // something only there. Whatever the caller's list held before is replaced.
    items = UIDList(db);
    for (size_t i = 1; i < args.size(); ++i) {
        int32_t uid = 0;
        if (!numberOf(args[i], uid)) return false;
        items.Append(UID(static_cast<uint32_t>(uid)));
    }
    return true;
}

// Prints one line for each entry: the object's ID, the four sides of the key as left, top, right
// and bottom, then the UIDs of its page items. %g drops trailing zeros, so 10.50 appears as 10.5.
void printMountedItems(const IinVORNLogicDocCmd::MountedItemMap& items) {
    for (const auto& [key, entry] : items) {
        std::printf("%s at %g %g %g %g:", utf8(entry.objectID).c_str(), key.left, key.top, key.right, key.bottom);
        for (const dtpPageItemIDData& item : entry.items) std::printf(" %s", utf8(item.getUIDString()).c_str());
        std::printf("\n");
    }
}

// A layer without versions still gets its line, with nothing after the colon.
void printLayerVersions(const IinVORNLogicDocCmd::LayerVersions& layers) {
    for (const auto& [layer, versions] : layers) {
        std::printf("layer %s:", utf8(layer).c_str());
        for (const std::u16string& version : versions) std::printf(" %s", utf8(version).c_str());
        std::printf("\n");
    }
}

// One row of the operation table. Parse checks the argument count against minArgs and maxArgs,
// which lets run index args up to minArgs - 1 without a check; anything beyond that must be tested
// by size first. The value run returns decides, together with the error count, whether the job
// succeeds.
struct Operation {
    const char* name;
    size_t minArgs;
    size_t maxArgs;
    std::function<bool(IinVORNLogicDocCmd& docCmd, IDataBase* db, const Args& args)> run;
};

// Serves as the upper limit of operations that take a list. It is still compared like any other
// limit, so 1001 arguments would be refused.
constexpr size_t kAny = 1000;

// The first row with a matching name wins, so names must be unique; the order of the rows has no
// other effect. Rows that return true right after a façade call leave it to Run to notice a
// failure from the errors raised.
const Operation kOperations[] = {
    {"place", 1, 1,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args& args) {
         std::string text, error;
         // The read is limited to the size set for action files; when it fails, the reason comes
         // back in error and the document has not been touched.
         if (!dtpBoundedRead::readFile(args[0], dtpLimits::kXMLActionFile, text, error)) {
             std::fprintf(stderr, "vornhost: %s\n", error.c_str());
             return false;
         }
         dtpPlaceData request(wide(text));
         // A file that yields no items is refused here, so that an empty request is not reported
         // as a successful placing.
         if (request.placeItems.empty()) {
             std::fprintf(stderr, "vornhost: %s holds no placedata with items to place\n", args[0].c_str());
             return false;
         }
         return report("place", docCmd.place(request));
     }},
    {"update", 0, 2,
     [](IinVORNLogicDocCmd& docCmd, IDataBase* db, const Args& args) {
         // "compare-tables": placed tables are compared with the server's, as the user's update
         // does, so that a changed structure is asked about.
         int32_t uid = 0;
         // The word and the UID may come in either order: "42 compare-tables" and "compare-tables
         // 42" mean the same. Zero marks that no UID has been read yet, so "42 43" is refused at
         // the second number, while an explicit 0 counts as no UID.
         bool compareTables = false;
         for (const std::string& arg : args)
             if (arg == "compare-tables")
                 compareTables = true;
             else if (uid != 0)
                 return std::fprintf(stderr, "vornhost: update takes one UID\n"), false;
             else if (!numberOf(arg, uid))
                 return false;
         dtpUpdateOptions options;
         // The defaults come first so that the two assignments below have the last word.
         options.initDefaults(false);
         options.displayUpdateCount = false;
         options.tryTableContent = compareTables;
         // Without a UID the null reference is passed, which names no single item.
         return report("update", docCmd.update(options, uid == 0 ? UIDRef::gNull : UIDRef(db, UID(uid))));
     }},
    {"unplaceItem", 1, 1,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args& args) {
         // The list holds just the one object. The call's effect is not examined here; an error it
         // raises is found by Run.
         docCmd.unplaceItem({objectOf(args[0])}, false);
         return true;
     }},
    {"changePlacedItem", 1, 2,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args& args) {
         // When the second argument is missing, an empty string is passed in its place.
         docCmd.changePlacedItem({objectOf(args[0])}, args.size() > 1 ? wide(args[1]) : u"", false, false);
         return true;
     }},
    {"relinkDocument", 1, kAny,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args& args) {
         IinVORNLogicDocCmd::NameMap versions, plans;
         for (const std::string& arg : args) {
             // The prefix chooses the map: "plan:P1=P2" puts P1 to P2 into plans, while "V1=V2"
             // puts V1 to V2 into versions. The prefix has five characters, hence substr(5).
             const bool plan = arg.rfind("plan:", 0) == 0;
             const std::string change = plan ? arg.substr(5) : arg;
             const size_t equals = change.find('=');
             // An empty old name is refused, but an empty new one passes: "V1=" maps V1 to the
             // empty string. Only the first equals sign splits, so "A=B=C" maps A to "B=C". When
             // the same old name is given twice, the later pair replaces the earlier.
             if (equals == std::string::npos || equals == 0) {
                 std::fprintf(stderr, "vornhost: relinkDocument takes OLD=NEW, not %s\n", arg.c_str());
                 return false;
             }
             (plan ? plans : versions)[wide(change.substr(0, equals))] = wide(change.substr(equals + 1));
         }
         // Both maps go over in one call, after every argument has been read, so a malformed pair
         // leaves the document unchanged.
         docCmd.relinkDocument(versions, plans);
         return true;
     }},
    {"mountPlannedPage", 1, 2,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args& args) {
         dtpObjectDetail detail;
         // The façade is called only if the detail could be had; otherwise plannedPage has already
         // printed the reason and no result line follows.
         return plannedPage(args, detail) && report("mountPlannedPage", docCmd.mountPlannedPage(detail));
     }},
    {"unmountPlannedPage", 1, 2,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args& args) {
         dtpObjectDetail detail;
         // As with mounting, the page must still be readable from the server, even though it is
         // only being taken off the document.
         if (!plannedPage(args, detail)) return false;
         docCmd.unmountPlannedPage(detail);
         return true;
     }},
    {"unmountPlanFromPage", 1, 1,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args& args) {
         int32_t index = 0;
         if (!numberOf(args[0], index)) return false;
         docCmd.unmountPlanFromPage(index);
         return true;
     }},
    {"getDocumentToPlanMap", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         // The outer map goes by page and the inner one by plan, so a page with two plans prints
         // two lines.
         for (const auto& [page, plans] : docCmd.getDocumentToPlanMap())
             for (const auto& [plan, count] : plans)
                 std::printf("page %d: plan %s, %d item(s)\n", page, utf8(plan).c_str(), count);
         return true;
     }},
    {"getPageToPlanMap", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         for (const auto& [page, plan] : docCmd.getPageToPlanMap())
             std::printf("page %d: plan %s\n", page, utf8(plan).c_str());
         return true;
     }},
    {"getPlanMountedOnPage", 2, 2,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args& args) {
         double x = 0, y = 0;
         if (!pointOf(args, x, y)) return false;
         for (const auto& [plan, items] : docCmd.getPlanMountedOnPage(x, y))
             std::printf("plan %s: %zu item(s)\n", utf8(plan).c_str(), items.size());
         return true;
     }},
    {"getItemsMountedFromPlan", 1, 1,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args& args) {
         for (const dtpVORNPlaceDataHolder::MountedItemInfo& info : docCmd.getItemsMountedFromPlan(wide(args[0])))
             std::printf("cell %s: %zu object(s)\n", utf8(info.cellID).c_str(), info.objectRefs.size());
         return true;
     }},
    {"getMountedItems", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         printMountedItems(docCmd.getMountedItems());
         return true;
     }},
    {"remountItems", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         // The map just read is handed straight back, so the remounting covers what is mounted at
         // this moment.
         docCmd.remountItems(docCmd.getMountedItems());
         return true;
     }},
    {"getLayerMap", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         for (const auto& [layer, version] : docCmd.getLayerMap())
             std::printf("layer %s: version %s\n", utf8(layer).c_str(), utf8(version.versionID).c_str());
         return true;
     }},
    {"getLayerVersionUsage", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         printLayerVersions(docCmd.getLayerVersionUsage());
         return true;
     }},
    {"getPlacedObjects", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         for (const dtpObjectDetailRequest& request : docCmd.getPlacedObjects())
             std::printf("object %s:%s\n", utf8(request.objectRef.objectID).c_str(),
                         utf8(request.objectRef.objectTypeID).c_str());
         return true;
     }},
    {"markAsPlace", 2, kAny,
     [](IinVORNLogicDocCmd& docCmd, IDataBase* db, const Args& args) {
         UIDList items;
         // At least two arguments are required, the object and one UID, so the list cannot be
         // empty once this succeeds.
         if (!uidListOf(db, args, items)) return false;
         docCmd.markAsPlace(objectOf(args[0]), items);
         return true;
     }},
    {"isMarkedPlaceOf", 2, kAny,
     [](IinVORNLogicDocCmd& docCmd, IDataBase* db, const Args& args) {
         UIDList items;
         // If a UID cannot be read, no result line is printed, only the message about the number.
         // A "false" from the façade also makes the whole job fail, not just the printed answer.
         return uidListOf(db, args, items) && report("isMarkedPlaceOf", docCmd.isMarkedPlaceOf(objectOf(args[0]), items));
     }},
    {"tidyTags", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         docCmd.tidyTags();
         return true;
     }},
    {"ensureUniqueFrameIDs", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         // The value of report is dropped on purpose, yet an error raised by the call still fails
         // the job, because Run compares the error count itself.
         report("ensureUniqueFrameIDs", docCmd.ensureUniqueFrameIDs());
         return true;  // false only says that no frame ID changed
     }},
    {"importNotes", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         docCmd.importNotes();
         return true;
     }},
    {"areAllVariantsMounted", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         // Here "false" is a failed job, so a calling script can test the outcome without reading
         // the output.
         return report("areAllVariantsMounted", docCmd.areAllVariantsMounted());
     }},
    {"getVORNDocData", 0, 0,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args&) {
         std::printf("%s\n", utf8(docCmd.getVORNDocData().toString()).c_str());
         return true;
     }},
    {"dumpDocumentToString", 1, 1,
     [](IinVORNLogicDocCmd& docCmd, IDataBase*, const Args& args) {
         int32_t option = 0;
         if (!numberOf(args[0], option)) return false;
         // fputs writes the dump as it is: percent signs in it are not taken as formats, and no
         // line break is added.
         std::fputs(docCmd.dumpDocumentToString(option).c_str(), stdout);
         return true;
     }},
};

// The pointer leads into the static table and stays valid for the whole run; an unknown name gives
// null.
const Operation* find(const std::string& name) {
    for (const Operation& operation : kOperations)
        if (name == operation.name) return &operation;
    return nullptr;
}

}  // namespace

const char* Usage() {
    return "doc FILE OPERATION [ARGS] [--save OUT]\n"
           "                      run one operation of the logic plug-in's document façade on the\n"
           "                      document FILE and print its result (place PLACEDATA.xml, update [UID]\n"
           "                      [compare-tables], unplaceItem OBJECT, relinkDocument OLD=NEW,\n"
           "                      mountPlannedPage PLAN, getDocumentToPlanMap, dumpDocumentToString 0,\n"
           "                      ...; OBJECT is ID or ID:TYPE), logged in first with the log-in\n"
           "                      options; --save writes the document to OUT afterwards";
}

// Expects the words after the job's name. Each failure uses the comma operator: the assignment to
// error happens first, then false is returned. The request may be partly filled by then.
bool Parse(const std::vector<std::string>& args, Request& request, std::string& error) {
    Args positional;
    for (size_t i = 0; i < args.size(); ++i) {
        // The option may stand anywhere, since it is taken out before the rest is read by
        // position. "a.vdoc --save b.vdoc update 42" gives the file a.vdoc, the operation update
        // and the one argument 42. If it is repeated, the last file counts.
        if (args[i] == "--save") {
            if (i + 1 >= args.size()) return error = "--save needs a file", false;
            request.save = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() < 2) return error = "the job doc needs a file and an operation", false;
    request.file = positional[0];
    request.operation = positional[1];
    request.arguments.assign(positional.begin() + 2, positional.end());
    const Operation* operation = find(request.operation);
    if (!operation) return error = "the job doc has no operation " + request.operation, false;
    // The count leaves out the file, the operation and the --save pair, so it matches what run
    // will receive as args.
    if (request.arguments.size() < operation->minArgs || request.arguments.size() > operation->maxArgs)
        return error = "wrong number of arguments for " + request.operation, false;
    return true;
}

// The request must have passed Parse: the operation found below is used without a test for null.
bool Run(const Request& request) {
    IDataBase* db = DocumentModel::Open(request.file);
    if (!db) {
        JobOutcome::Fail("cannot open " + request.file);
        return false;
    }
    // The document façade sits on the document's root object, so it is asked for there and not on
    // the utilities boss as the session façade is.
    InterfacePtr<IinVORNLogicDocCmd> docCmd(UIDRef(db, db->GetRootUID()), UseDefaultIID());
    if (!docCmd) {
        std::fprintf(stderr, "vornhost: the logic plug-in's document façade is not loaded\n");
        return false;
    }
    // The mark is set after opening, so errors from the log-in or from opening the file are not
    // charged to the operation. It must be set before run, because report compares against it.
    operationErrorMark = LogicJob::ErrorsSoFar();
    bool done = find(request.operation)->run(*docCmd, db, request.arguments);
    // The second test catches operations that return true whatever happened, such as unplaceItem
    // or tidyTags.
    if (!done || LogicJob::ErrorsSoFar() != operationErrorMark) {
        JobOutcome::Fail("the document operation " + request.operation);
        done = false;
    }
    // Save stands left of && so that it runs even after a failed operation; the other way round it
    // would be skipped. The earlier failure still stays in the result.
    if (!request.save.empty()) done = JobOutput::Save(db, request.save) && done;
    return done;
}

}  // namespace DocJob
