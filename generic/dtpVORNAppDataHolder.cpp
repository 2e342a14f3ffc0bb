// The application settings record: XML form, working folders and file name sanitising.
#include "dtpVORNAppDataHolder.h"

#include "dtpLimits.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpXMLElement.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

namespace {

// The position of a code is the value of PV: 0 is "PO", 5 is "AL". fromXML and toXML both index
// this table, so reordering it would change what stored numbers and codes mean.
const char16_t* const kPVCodes[] = {u"PO", u"AO", u"PT", u"AT", u"PL", u"AL"};
// Position 2 is "PT". It stands for an absent or unknown code when reading and for a value outside
// 0 to 5 when writing.
const int32_t kDefaultPV = 2;

std::filesystem::path toPath(const std::u16string& text) {
    return std::filesystem::path(dtpVORNStringUtils::toUTF8(text));
}

// Subfolder names of the working-folder kinds.
const std::map<int32_t, std::u16string>& folderNames() {
    // The package and folio folders lie inside tmp, so whatever empties tmp takes them along.
    static const std::map<int32_t, std::u16string> names{
        {dtpVORNAppDataHolder::kDataFolder, u""},         {dtpVORNAppDataHolder::kLogsFolder, u"logs"},
        {dtpVORNAppDataHolder::kTmpFolder, u"tmp"},       {dtpVORNAppDataHolder::kScriptsFolder, u"scripts"},
        {dtpVORNAppDataHolder::kCommsFolder, u"comms"},   {dtpVORNAppDataHolder::kPackageFolder, u"tmp/package"},
        {dtpVORNAppDataHolder::kFolioFolder, u"tmp/folio"}};
    return names;
}

// The folder of a kind below the data folder (which ends with "/"), ending with "/".
std::u16string workingFolderBelow(const std::u16string& dataFolder, int32_t kind) {
    // A kind not in the table gives the data folder itself. With "/a/" and kTmpFolder the inner
    // call makes "/a/tmp" and the outer one, with its empty component, "/a/tmp/".
    auto name = folderNames().find(kind);
    const std::u16string sub = name == folderNames().end() ? u"" : name->second;
    return dtpVORNAppDataHolder::appendPathComponent(dtpVORNAppDataHolder::appendPathComponent(dataFolder, sub), u"");
}

// Makes the folder and the missing ones above it, each with the marker of a folder the plug-ins
// made. A folder that cannot be made fails later, where a file is opened in it.
void makeMarkedFolders(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path = folder.lexically_normal();
    if (path.empty() || fs::exists(path, ec)) return;
    // Parents come first, because create_directory makes one level only. For "/a/tmp/" the parent
    // is "/a/tmp": that inner call makes and marks the folder, and the outer call then finds it
    // made and stops at the next line. The comparison ends the recursion at the root, which is its
    // own parent.
    if (path.has_parent_path() && path.parent_path() != path) makeMarkedFolders(path.parent_path());
    // False also when the folder already exists, so a folder somebody else made in the meantime
    // gets no marker.
    if (!fs::create_directory(path, ec)) return;
    std::ofstream marker(path / dtpVORNStringUtils::toUTF8(dtpVORNAppDataHolder::kMadeFolderMarker));
    marker << "Made by the VORN plug-ins for their working files: they empty it when they start.\n";
}

// The resolved folder per kind, rebuilt when the data folder changes. The log asks for folders
// from any thread, hence the lock.
struct FolderCache {
    std::mutex mutex;
    std::map<int32_t, std::u16string> paths;
    // Set when a path was newly resolved and its folder still has to be made; cleared after the
    // attempt, whether or not it succeeded.
    bool mustCreate = false;
};

// One cache for all settings objects of the process, built on first use.
FolderCache& folderCache() {
    static FolderCache cache;
    return cache;
}

// NaN equals nothing, so settings with a NaN in MG differ even from their own copy.
bool sameDouble(double a, double b) { return !std::isnan(a) && !std::isnan(b) && a == b; }

}  // namespace

dtpVORNAppDataHolder::dtpVORNAppDataHolder(const std::u16string& text) { fromString(text); }

// Compares every field by name. A new field has to be added here as well as in fromXML and toXML,
// or a change to it goes unnoticed.
bool dtpVORNAppDataHolder::operator==(const dtpVORNAppDataHolder& o) const {
    return PF == o.PF && TN == o.TN && SD == o.SD && SC == o.SC && GP == o.GP && FS == o.FS && sameDouble(MG, o.MG) &&
           TP == o.TP && CS == o.CS && AL == o.AL && PFV == o.PFV && EDN == o.EDN && NL == o.NL && NC == o.NC &&
           SAD == o.SAD && TKF == o.TKF && STFCP == o.STFCP && UN == o.UN && S == o.S && V == o.V && DC == o.DC &&
           PV == o.PV && PVSC == o.PVSC && TF == o.TF && ASVU == o.ASVU && ASBDB == o.ASBDB && ARA == o.ARA &&
           SA == o.SA && ST == o.ST && SI == o.SI && ISCS == o.ISCS && ISFT == o.ISFT && ISSD == o.ISSD &&
           SHTM == o.SHTM && HTC == o.HTC && TMM == o.TMM && UDAP == o.UDAP && MDCC == o.MDCC && SIDAN == o.SIDAN &&
           STO == o.STO && MSR == o.MSR && CTO == o.CTO;
}

// Only the start tag is parsed, since all settings are attributes of it.
void dtpVORNAppDataHolder::fromString(const std::u16string& text) {
    dtpXMLElement element;
    element.startTagFromString(text);
    fromXML(element);
}

// Overwrites the current values. Fields read under a bare hasAttribute test keep what they held
// when the attribute is absent, which in a new object is the default of the class.
void dtpVORNAppDataHolder::fromXML(const dtpXMLElement& e) {
    CS = e.getIntAttribute(u"CS");
    PF = e.getStringAttribute(u"PF");
    TP = e.getStringAttribute(u"TP");
    TN = e.getStringAttribute(u"TN");
    int32_t sd = e.getIntAttribute(u"SD");
    // Local presentation is refused where there is a session service: SD then keeps its earlier
    // value, USE_SERVER_DEFAULT in a new object.
    if (sd == USE_LOCAL && dtpVORNUtils::hasSessionService()) {
        DTP_LOG(dtpLog::kInfo,
                "InDesign Server preference SD=\"0\" (Presentation Source = USE_LOCAL) ignored.                    "
                "Valid values when running under InDesign Server are \"1\" (USE_SERVER_DEFAULT) or \"2\" "
                "(USE_SERVER_RULES)");
    } else {
        SD = sd;
    }
    SC = e.getBoolAttribute(u"SC");
    GP = e.getBoolAttribute(u"GP");
    FS = e.getBoolAttribute(u"FS");
    MG = e.getDoubleAttribute(u"MG");
    UN = e.getStringAttribute(u"UN");
    S = e.getStringAttribute(u"S");
    V = e.getStringAttribute(u"V");
    DC = e.getStringAttribute(u"DC");
    AL = e.getStringAttribute(u"AL");
    PFV = e.getBoolAttribute(u"PFV");
    EDN = e.getBoolAttribute(u"EDN");
    NL = e.getStringAttribute(u"NL");
    NC = e.getStringAttribute(u"NC");
    const std::u16string pv = e.getStringAttribute(u"PV");
    PVSC = e.getBoolAttribute(u"PVSC");
    SAD = e.getBoolAttribute(u"SAD");
    TF = e.getBoolAttribute(u"TF");
    TKF = e.getStringAttribute(u"TKF");
    STFCP = e.getBoolAttribute(u"STFCP");
    ASVU = e.getBoolAttribute(u"ASVU");
    ASBDB = e.getBoolAttribute(u"ASBDB");
    ARA = e.getBoolAttribute(u"ARA");
    // An absent SA means 0, not the 1 of a new object, because toXML does not force a 0 to be
    // written.
    SA = e.hasAttribute(u"SA") ? e.getIntAttribute(u"SA") : 0;
    if (e.hasAttribute(u"ST")) ST = e.getBoolAttribute(u"ST");
    if (e.hasAttribute(u"SI")) SI = e.getBoolAttribute(u"SI");
    ISCS = e.getBoolAttribute(u"ISCS");
    ISFT = e.getBoolAttribute(u"ISFT");
    ISSD = e.getBoolAttribute(u"ISSD");
    // Set first, so that a code matching no table entry leaves the default; "AT" gives 3.
    PV = kDefaultPV;
    for (int32_t code = 0; code < 6; ++code)
        if (pv == kPVCodes[code]) PV = code;
    SHTM = e.getBoolAttribute(u"SHTM");
    HTC = e.getStringAttribute(u"HTC");
    if (e.hasAttribute(u"TMM")) TMM = e.getIntAttribute(u"TMM");
    // Without the attribute the server's path is preferred exactly when no local asset folder is
    // set. AL must therefore be read before this line.
    UDAP = e.hasAttribute(u"UDAP") ? e.getBoolAttribute(u"UDAP") : AL.empty();
    MDCC = e.getIntAttribute(u"MDCC");
    if (e.hasAttribute(u"SIDAN")) SIDAN = e.getBoolAttribute(u"SIDAN");
    // When absent, these three return to fixed defaults instead of keeping the value the object
    // held.
    STO = e.hasAttribute(u"STO") ? e.getIntAttribute(u"STO") : 900;
    MSR = e.hasAttribute(u"MSR") ? e.getIntAttribute(u"MSR") : 5;
    CTO = e.hasAttribute(u"CTO") ? e.getIntAttribute(u"CTO") : 900;
}

dtpXMLElement dtpVORNAppDataHolder::toXML() const {
    dtpXMLElement e;
    e.setName(u"VORNAPPDATA", true);
    e.setIntAttribute(u"CS", CS);
    e.setAttribute(u"PF", PF);
    e.setAttribute(u"TP", TP);
    e.setAttribute(u"TN", TN);
    e.setIntAttribute(u"SD", SD);
    e.setBoolAttribute(u"SC", SC);
    e.setBoolAttribute(u"GP", GP);
    e.setBoolAttribute(u"FS", FS);
    e.setDoubleAttribute(u"MG", MG);
    e.setAttribute(u"UN", UN);
    e.setAttribute(u"S", S);
    e.setAttribute(u"V", V);
    e.setAttribute(u"DC", DC);
    e.setAttribute(u"AL", AL);
    e.setBoolAttribute(u"PFV", PFV);
    e.setBoolAttribute(u"EDN", EDN);
    e.setAttribute(u"NL", NL);
    e.setAttribute(u"NC", NC);
    // The range test keeps the index inside the table: a PV of 7 is written as "PT".
    e.setAttribute(u"PV", kPVCodes[PV >= 0 && PV < 6 ? PV : kDefaultPV]);
    e.setBoolAttribute(u"PVSC", PVSC);
    e.setBoolAttribute(u"SAD", SAD);
    e.setBoolAttribute(u"TF", TF);
    e.setAttribute(u"TKF", TKF);
    e.setBoolAttribute(u"STFCP", STFCP);
    e.setBoolAttribute(u"ASVU", ASVU);
    e.setBoolAttribute(u"ASBDB", ASBDB);
    e.setBoolAttribute(u"ARA", ARA);
    e.setIntAttribute(u"SA", SA);
    // ST and SI are written even when false, because fromXML would otherwise keep the true of a
    // new object.
    e.setBoolAttribute(u"ST", ST, true);
    e.setBoolAttribute(u"SI", SI, true);
    e.setBoolAttribute(u"ISCS", ISCS);
    e.setBoolAttribute(u"ISFT", ISFT);
    e.setBoolAttribute(u"ISSD", ISSD);
    e.setBoolAttribute(u"SHTM", SHTM);
    e.setAttribute(u"HTC", HTC);
    // TMM, STO, MSR and CTO read as their defaults when absent: a 0 is written as "0".
    e.setIntAttribute(u"TMM", TMM, true);
    // A false has to be written as well: if it were left out, fromXML would derive the value from
    // AL.
    e.setBoolAttribute(u"UDAP", UDAP, true);
    e.setIntAttribute(u"MDCC", MDCC);
    e.setBoolAttribute(u"SIDAN", SIDAN);
    e.setIntAttribute(u"STO", STO, true);
    e.setIntAttribute(u"MSR", MSR, true);
    e.setIntAttribute(u"CTO", CTO, true);
    return e;
}

std::u16string dtpVORNAppDataHolder::toString() const { return toXML().toString(dtpXMLElement::kSingleTag); }

// Looks the name up in a freshly built element, so the value comes in its stored form, PV as its
// letter code for instance. When the result is false, value is untouched.
bool dtpVORNAppDataHolder::getAttributeValue(const std::u16string& name, std::u16string& value) const {
    const dtpXMLElement e = toXML();
    if (!e.hasAttribute(name)) return false;
    value = e.getAttribute(name);
    return true;
}

// NL can be empty despite its default, since fromXML overwrites it with whatever the element
// holds.
std::u16string dtpVORNAppDataHolder::getNoteLayerName() const { return NL.empty() ? u"Notes" : NL; }

std::u16string dtpVORNAppDataHolder::getUserProfileFolder() {
    const char* home = std::getenv("HOME");
    std::string folder = home ? home : "";
    if (folder.empty()) {
        struct passwd entry;
        struct passwd* found = nullptr;
        char buffer[4096];
        // The call returns 0 with a null result when the user has no entry, hence both tests. The
        // entry points into the local buffer, so the home path is copied into the string here.
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
            folder = found->pw_dir;
    }
    if (folder.empty()) return u"";
    std::error_code ec;
    // A failure is ignored and the path returned all the same.
    std::filesystem::create_directories(folder, ec);
    return dtpVORNStringUtils::fromUTF8(folder);
}

std::u16string dtpVORNAppDataHolder::appendPathComponent(const std::u16string& path, const std::u16string& component) {
    std::u16string result = path;
    if (result.empty() || result.back() != u'/') result += u'/';
    return result + component;
}

std::u16string dtpVORNAppDataHolder::getDataFolder() const {
    // The user's folder is returned as written, perhaps without a closing "/"; the working-folder
    // methods add it.
    if (!PF.empty()) return PF;
    std::u16string folder = appendPathComponent(getUserProfileFolder(), u"vorn-dtp");
    std::u16string leaf = u"indesign";
    const int32_t instance = dtpVORNUtils::getInstanceNumber();
    // Each further host instance gets its own folder, instance 2 for example "indesign-2", so that
    // instances do not share working files.
    if (instance > 0) leaf += u"-" + dtpVORNStringUtils::toString(instance, false);
    return appendPathComponent(appendPathComponent(folder, leaf), u"");
}

bool dtpVORNAppDataHolder::hasSameDataFolder(const dtpVORNAppDataHolder& other) const {
    namespace fs = std::filesystem;
    auto location = [](const dtpVORNAppDataHolder& settings) {
        std::error_code ec;
        // Resolves links in the part of the path that exists and accepts a rest that does not, so
        // a data folder not made yet can be compared too.
        fs::path folder = fs::weakly_canonical(fs::path(dtpVORNStringUtils::toUTF8(settings.getDataFolder())), ec);
        folder = folder.lexically_normal();
        // A path ending with "/" has no file name; its parent is the same folder without the
        // slash, so "/a/b/" and "/a/b" compare equal.
        return folder.has_filename() ? folder : folder.parent_path();
    };
    return location(*this) == location(other);
}

std::u16string dtpVORNAppDataHolder::getWorkingFolder(int32_t kind) const {
    // With the closing "/" added, "/a" and "/a/" count as the same data folder and do not empty
    // the cache.
    const std::u16string dataFolder = appendPathComponent(getDataFolder(), u"");
    FolderCache& cache = folderCache();
    // Held while the folder is made as well, so another thread gets the path only after that
    // attempt.
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto data = cache.paths.find(kDataFolder);
    // All cached paths hang below the data folder, so a different one drops them all. This also
    // happens when settings objects with different data folders take turns.
    if (data == cache.paths.end() || data->second != dataFolder) {
        cache.paths.clear();
        cache.paths[kDataFolder] = dataFolder;
        cache.mustCreate = true;
    }
    auto found = cache.paths.find(kind);
    if (found == cache.paths.end()) {
        found = cache.paths.emplace(kind, workingFolderBelow(dataFolder, kind)).first;
        cache.mustCreate = true;
    }
    // Folders are made only after a path was resolved. A folder deleted later is not made again
    // while its path stays cached.
    if (cache.mustCreate) {
        makeMarkedFolders(toPath(found->second));
        cache.mustCreate = false;
    }
    return found->second;
}

std::u16string dtpVORNAppDataHolder::getWorkingFolderPath(int32_t kind) const {
    // Leaves the cache alone, so a later getWorkingFolder for this kind still makes the folder.
    return workingFolderBelow(appendPathComponent(getDataFolder(), u""), kind);
}

std::u16string dtpVORNAppDataHolder::getWorkingFile(int32_t kind, const std::u16string& name) const {
    return getWorkingFolder(kind) + name;
}

bool dtpVORNAppDataHolder::isMadeFolder(const std::u16string& folder) {
    std::error_code ec;
    // A directory with the marker's name does not count, and an error reads as not made by the
    // plug-ins.
    return std::filesystem::is_regular_file(toPath(appendPathComponent(folder, kMadeFolderMarker)), ec);
}

bool dtpVORNAppDataHolder::isUsableDataFolder(const std::u16string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path = toPath(folder);
    // The link itself is examined, not its target: a link to nowhere counts as existing and is
    // refused by the directory test below.
    if (!fs::exists(fs::symlink_status(path, ec))) return true;
    if (!fs::is_directory(path, ec)) return false;
    if (fs::is_empty(path, ec) && !ec) return true;
    // A folder the user had already made carries no marker itself, but the tmp folder made below
    // it does. That second test keeps it usable once it is no longer empty.
    return isMadeFolder(folder) || isMadeFolder(workingFolderBelow(appendPathComponent(folder, u""), kTmpFolder));
}

bool dtpVORNAppDataHolder::fileExists(const std::u16string& path) {
    std::error_code ec;
    return std::filesystem::exists(toPath(path), ec);
}

std::u16string dtpVORNAppDataHolder::makeValidFileName(const std::u16string& name) {
    static const std::u16string invalid = u"\\/:*?\"<>|.;,^";
    std::u16string result = name;
    // The search resumes at the replaced position, which is "_" by then and no longer matches. The
    // length stays the same, and dots go too: "a/b.c" becomes "a_b_c", so an extension must be
    // added afterwards.
    for (size_t at = result.find_first_of(invalid); at != std::u16string::npos; at = result.find_first_of(invalid, at))
        result[at] = u'_';
    return result;
}

std::u16string dtpVORNAppDataHolder::makeDocumentFileName(const std::u16string& title,
                                                          const std::u16string& extension) {
    std::u16string name = makeValidFileName(title);
    // bytes counts the UTF-8 size so far; kept is the length, in UTF-16 units, of the part that
    // fits.
    size_t bytes = 0, kept = 0;
    for (size_t at = 0; at < name.size(); ++at) {
        char16_t& c = name[at];
        // Replaced in place before its size is counted, so the "_" counts as one byte.
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029) c = u'_';
        // A surrogate pair is one character of four bytes: cut before it or after both halves.
        const bool pair =
            c >= 0xd800 && c <= 0xdbff && at + 1 < name.size() && name[at + 1] >= 0xdc00 && name[at + 1] <= 0xdfff;
        if (!pair && c >= 0xd800 && c <= 0xdfff) c = u'_';  // half a pair is no character
        bytes += pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        // Leaves before kept moves, so the character that crosses the limit is dropped whole. With
        // a limit of 5, "ab€€" counts 1, 2, 5, 8 and keeps three characters.
        if (bytes > dtpLimits::kMaxDocumentTitleBytes) break;
        // Steps over the second half of a pair, so that kept lands behind both halves.
        at += pair ? 1 : 0;
        kept = at + 1;
    }
    name.resize(kept);
    // The extension is added after cleaning and cutting: its dot survives, and its bytes come on
    // top of the title limit.
    return (name.empty() ? std::u16string(u"Untitled") : name) + extension;
}
