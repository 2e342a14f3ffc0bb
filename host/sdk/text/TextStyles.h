#pragma once
// Styles of a document: the defaults every new document gets, creating styles, and the properties
// in force for a character (character overrides, character style chain, paragraph overrides,
// paragraph style chain, host defaults; nearest first).

#include "IStyleInfo.h"
#include "TextAttributes.h"

class IDataBase;

// Names of the local overrides (as the tagged-text tags name them).
namespace TextOverride {
inline const std::u16string kPointSize = u"cs";
inline const std::u16string kFontStyle = u"ct";
inline const std::u16string kFontFamily = u"cf";
inline const std::u16string kLeftIndent = u"pli";
inline const std::u16string kFirstLineIndent = u"pfli";
inline const std::u16string kRightIndent = u"pri";
inline const std::u16string kBreakBefore = u"pbb";
inline const std::u16string kTabStops = u"ptabs";  // positions in points joined by ","
}  // namespace TextOverride

struct ResolvedStyle {
    double pointSize = 12;
    double leftIndent = 0;
    double firstLineIndent = 0;
    double rightIndent = 0;
    std::vector<double> tabStops;  // empty: a stop every kDefaultTabInterval
    int32_t breakBefore = 0;
    std::u16string fontStyle = u"Regular";
    std::u16string fontFamily;  // empty: the host's default family
};

namespace TextStyles {
inline const std::u16string kDefaultParagraphStyleName = u"[Default Paragraph]";
inline const std::u16string kDefaultCharacterStyleName = u"[None]";
constexpr int32_t kMaxBasedOnDepth = 32;  // a longer chain is taken as a cycle

// Creates the default paragraph and character styles on the document's workspace (once).
void SetUpDefaults(IDataBase* db);
// The workspace that holds the document's styles.
UID StyleWorkspace(IDataBase* db);
// A new style in the document's list (journalled); kInvalidUID when the name is empty or taken.
UID CreateStyle(IDataBase* db, IStyleInfo::Kind kind, const std::u16string& name, UID basedOn,
                const StyleProperties& properties);
UID FindStyle(IDataBase* db, IStyleInfo::Kind kind, const std::u16string& name);
std::u16string StyleName(IDataBase* db, UID style);
ResolvedStyle Resolve(IDataBase* db, const ParaAttributes& para, const CharAttributes& chars);
std::u16string JoinTabStops(const std::vector<double>& stops);
std::vector<double> SplitTabStops(const std::u16string& text);
}  // namespace TextStyles
