// Paragraph styles by name and the host calls whose form differs between host versions.
#include "inVORNCompatUtils.h"

#include "HostSession.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IServerSessionService.h"
#include "IStyleList.h"
#include "TransformUtils.h"
#include "dtpLog.h"

#include <algorithm>

namespace {

// Finds paragraph styles and passes geometry and session calls on to the host's global functions.
// Both style lookups start at queryStyles(), which finds the style list for the source;
// getParaStyleUID() then walks that list and compares names. No result is kept between calls, so
// each lookup asks the host again.
const char* const kCompatCategory = "inVORNCompatUtils";
// The host joins a style's groups and name with this character.
constexpr char16_t kStyleGroupSeparator = 0xE00B;

// The style list of the source, or of the document's workspace when the source is a document.
InterfacePtr<IStyleList> queryStyles(IPMUnknown* source) {
    if (!source) return InterfacePtr<IStyleList>();
    InterfacePtr<IStyleList> styles(source, IID_ISTYLELIST);
    if (styles) return styles;
    InterfacePtr<IDocument> document(source, IID_IDOCUMENT);
    const UIDRef ref = GetUIDRef(source);
    // The workspace is known by a UID, which means something only together with its database, so
    // both the document and the database are needed.
    if (!document || !ref.GetDataBase()) return InterfacePtr<IStyleList>();
    return InterfacePtr<IStyleList>(ref.GetDataBase(), document->GetDocWorkSpace(), IID_ISTYLELIST);
}

}  // namespace

UID inVORNCompatUtils::getDefaultParaStyleUID(IPMUnknown* source) {
    InterfacePtr<IStyleList> styles = queryStyles(source);
    if (!DTP_ASSERT(styles)) return kInvalidUID;
    return styles->GetDefaultStyleUID(IStyleInfo::kParagraph);
}

UID inVORNCompatUtils::getParaStyleUID(IPMUnknown* source, const std::u16string& name) {
    DTP_LOG_CATEGORY(dtpLog::kFinest, kCompatCategory, "Searching for %ls\n", name.c_str());
    InterfacePtr<IStyleList> styles = queryStyles(source);
    if (!DTP_ASSERT(styles)) return kInvalidUID;
    IDataBase* db = GetUIDRef(styles.get()).GetDataBase();
    for (int32_t i = 0; i < styles->GetStyleCount(IStyleInfo::kParagraph); ++i) {
        const UID uid = styles->GetNthStyleUID(IStyleInfo::kParagraph, i);
        InterfacePtr<IStyleInfo> info(db, uid, IID_ISTYLEINFO);
        // One style without its info ends the whole search, even if a later style would match.
        if (!DTP_ASSERT(info)) return kInvalidUID;
        const std::u16string path = info->GetName();
        const size_t leafStart = path.rfind(kStyleGroupSeparator);
        // The last separator counts, so nested groups are skipped too: in "Group", separator,
        // "Body" it is at 5, and the leaf "Body" starts at 6.
        const std::u16string leaf = leafStart == std::u16string::npos ? path : path.substr(leafStart + 1);
        // A bare name matches in whichever group comes first in the list; to pick one of several
        // equal names, the caller must pass the path.
        if (leaf == name || path == name) return uid;
        // Without a separator the colon form would equal the path, which has just been compared.
        if (leafStart != std::u16string::npos) {
            std::u16string colons = path;
            std::replace(colons.begin(), colons.end(), kStyleGroupSeparator, u':');
            if (colons == name) {
                DTP_LOG_CATEGORY(dtpLog::kFinest, kCompatCategory,
                                 "Match found for style after replacing InDesign Style Group path separator: %ls\n",
                                 colons.c_str());
                return uid;
            }
        }
        DTP_LOG_CATEGORY(dtpLog::kFinest, kCompatCategory, "doesn't match style name %ls, path %ls\n", leaf.c_str(),
                         path.c_str());
    }
    return kInvalidUID;
}

// The leading :: in these forwarding methods reaches the host's global function; without it the
// name would find this method again and recurse without end.
void inVORNCompatUtils::TransformInnerRectToPasteboard(const IGeometry* item, PMRect* rect) {
    ::TransformInnerRectToPasteboard(item, rect);
}

void inVORNCompatUtils::TransformInnerPointToPasteboard(const IGeometry* item, PMPoint* point) {
    ::TransformInnerPointToPasteboard(item, point);
}

void inVORNCompatUtils::TransformPasteboardRectToInner(const IGeometry* item, PMRect* rect) {
    ::TransformPasteboardRectToInner(item, rect);
}

void inVORNCompatUtils::TransformPasteboardPointToInner(const IGeometry* item, PMPoint* point) {
    ::TransformPasteboardPointToInner(item, point);
}

void inVORNCompatUtils::TransformInnerRectToParent(const IGeometry* item, PMRect* rect) {
    ::TransformInnerRectToParent(item, rect);
}

void inVORNCompatUtils::TransformPasteboardRectToParent(const IGeometry* item, PMRect* rect) {
    ::TransformPasteboardRectToParent(item, rect);
}

ISession* inVORNCompatUtils::GetExecutionContextSession() { return ::GetExecutionContextSession(); }

bool inVORNCompatUtils::isServerEdition() {
    ISession* session = ::GetExecutionContextSession();
    // A null session gives false before the interface is asked for.
    return session && InterfacePtr<IServerSessionService>(session, IID_ISERVERSESSIONSERVICE);
}
