// Paragraph styles of a document by name and its default paragraph style.
#include "inVORNCompatUtils.h"

#include "IStyleInfo.h"
#include "IStyleList.h"
#include "InterfacePtr.h"

namespace {
// The host joins the groups of a style's name with this character.
constexpr char16_t kStyleGroupSeparator = 0xe00b;
}  // namespace

UID inVORNCompatUtils::getParaStyleUID(const UIDRef& workspace, const std::u16string& name) {
    InterfacePtr<IStyleList> styles(workspace, IID_ISTYLELIST);
    if (!styles || name.empty()) return kInvalidUID;
    UID found = styles->FindByName(IStyleInfo::kParagraph, name);
    for (int32_t i = 0; found == kInvalidUID && i < styles->GetStyleCount(IStyleInfo::kParagraph); ++i) {
        UID uid = styles->GetNthStyleUID(IStyleInfo::kParagraph, i);
        InterfacePtr<IStyleInfo> info(workspace.GetDataBase(), uid, IID_ISTYLEINFO);
        if (!info) continue;
        const std::u16string full = info->GetName();
        size_t last = full.rfind(kStyleGroupSeparator);
        if (last != std::u16string::npos && full.compare(last + 1, std::u16string::npos, name) == 0) found = uid;
    }
    return found;
}

UID inVORNCompatUtils::getDefaultParaStyleUID(const UIDRef& workspace) {
    InterfacePtr<IStyleList> styles(workspace, IID_ISTYLELIST);
    return styles ? styles->GetDefaultStyleUID(IStyleInfo::kParagraph) : kInvalidUID;
}
