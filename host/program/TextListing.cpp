// The listing of a document's stories, frames, lines and XML elements.
#include "TextListing.h"

#include "HostText.h"
#include "IDataBase.h"
#include "IFrameList.h"
#include "IFrameListComposer.h"
#include "IHierarchy.h"
#include "IStoryList.h"
#include "ITextModel.h"
#include "IXMLElement.h"
#include "InterfacePtr.h"
#include "TextStyles.h"
#include "XMLStructure.h"

#include <cstdio>
#include <string>

namespace {

// The root has depth 0, so elements down to depth 256 are listed and deeper ones are left out
// without a message.
constexpr int kMaxElementDepth = 256;  // a deeper structure is damaged (a cycle)

// A story's characters in one line: controls and the special characters by name.
std::string visible(const std::u16string& text) {
    // Collected as UTF-16 and converted once at the end, so that the two halves of a surrogate
    // pair reach the conversion together.
    std::u16string out;
    for (char16_t c : text) {
        switch (c) {
            case TextChars::kParagraphEnd: out += u"\\r"; break;
            case TextChars::kLineBreak: out += u"\\n"; break;
            case TextChars::kTab: out += u"\\t"; break;
            case TextChars::kMarker: out += u"[m]"; break;
            case TextChars::kAnchor: out += u"[a]"; break;
            case TextChars::kColumnBreak: out += u"[column]"; break;
            case TextChars::kFrameBreak: out += u"[frame]"; break;
            case TextChars::kPageBreak: out += u"[page]"; break;
            // Control characters without a name of their own become "?", which keeps the listing
            // on one line. Quotes and backslashes pass unchanged here, unlike in quoted().
            default: out += c < 0x20 ? u'?' : c;
        }
    }
    return HostText::ToUTF8(out);
}

// An attribute value between double quotes: quotes, backslashes and control characters escaped, so
// that a value stays on its line and ends where it seems to.
std::string quoted(const std::u16string& value) {
    std::u16string out = u"\"";
    for (char16_t c : value) {
        switch (c) {
            case u'"': out += u"\\\""; break;
            case u'\\': out += u"\\\\"; break;
            case u'\r': out += u"\\r"; break;
            case u'\n': out += u"\\n"; break;
            case u'\t': out += u"\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Only characters below 0x20 and 0x7f get here, so two hex digits suffice:
                    // character 1 becomes \x01. That is always 4 characters plus the terminator,
                    // which fits the buffer and is why exactly 4 are appended.
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(c));
                    out.append(hex, hex + 4);
                } else {
                    out += c;
                }
        }
    }
    return HostText::ToUTF8(out + u"\"");
}

std::string styleName(IDataBase* db, IStyleInfo::Kind kind, UID style) {
    // An invalid UID stands for the default style, which has no entry to look up; its name depends
    // on the kind of run.
    if (style == kInvalidUID)
        return HostText::ToUTF8(kind == IStyleInfo::kParagraph ? TextStyles::kDefaultParagraphStyleName
                                                               : TextStyles::kDefaultCharacterStyleName);
    return HostText::ToUTF8(TextStyles::StyleName(db, style));
}

std::string overrides(const TextOverrides& list) {
    std::string out;
    // Each entry brings its own leading space, so an empty list adds nothing to the line it is
    // appended to.
    for (const auto& [name, value] : list) out += " " + HostText::ToUTF8(name) + "=" + HostText::ToUTF8(value);
    return out;
}

void listStory(IDataBase* db, UID story, std::FILE* out) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    InterfacePtr<IFrameList> thread(db, story, IID_IFRAMELIST);
    InterfacePtr<IFrameListComposer> composer(db, story, IID_IFRAMELISTCOMPOSER);
    // A story that lacks one of the three interfaces is left out of the listing without a message.
    if (!model || !thread || !composer) return;
    const StoryText& text = model->GetContent();
    std::fprintf(out, "story %u: %d characters, %d frame(s)%s\n", story, text.Length(), thread->GetFrameCount(),
                 story == XMLStructure::GetBackingStore(db) ? ", backing store" : "");
    std::fprintf(out, "  text \"%s\"\n", visible(text.Text()).c_str());
    // Ranges are printed with an exclusive end: a run starting at 0 with length 12 shows as 0-12,
    // and the next one starts at 12.
    for (const auto& run : text.ParaRuns())
        std::fprintf(out, "  paragraphs %d-%d style %s%s\n", run.start, run.start + run.length,
                     styleName(db, IStyleInfo::kParagraph, run.attributes.style).c_str(),
                     overrides(run.attributes.overrides).c_str());
    // Runs with plain default attributes are skipped, so gaps between the printed ranges are text
    // without character formatting. The strings built in the call live until fprintf returns,
    // which keeps their c_str() pointers valid.
    for (const auto& run : text.CharRuns())
        if (run.attributes != CharAttributes{})
            std::fprintf(out, "  characters %d-%d style %s%s%s\n", run.start, run.start + run.length,
                         styleName(db, IStyleInfo::kCharacter, run.attributes.style).c_str(),
                         overrides(run.attributes.overrides).c_str(),
                         run.attributes.hyperlink ? (" hyperlink " + std::to_string(run.attributes.hyperlink)).c_str() : "");
    const StoryComposition& composition = composer->GetComposition();
    for (const ComposedColumn& column : composition.columns) {
        // The item shown is the parent of the column's frame in the hierarchy, or 0 when the frame
        // has no hierarchy.
        InterfacePtr<IHierarchy> frame(db, column.frame, IID_IHIERARCHY);
        std::fprintf(out, "  frame %u (item %u) column %d: %d-%d\n", column.frame, frame ? frame->GetParentUID() : 0,
                     column.column + 1, column.start, column.start + column.span);
        // A line holds only positions; its text is cut from the story's content, so composition
        // and content must belong to the same state of the story.
        for (const ComposedLine& line : column.lines)
            std::fprintf(out, "    line %d-%d baseline %g left %g height %g \"%s\"\n", line.start,
                         line.start + line.length, line.baseline, line.left, line.height,
                         visible(text.Range(line.start, line.start + line.length)).c_str());
    }
    // A story without frames has nowhere to flow, so its uncomposed text is not reported as
    // overset.
    if (thread->GetFrameCount() > 0 && composition.IsOverset())
        std::fprintf(out, "  overset from %d\n", composition.composedEnd);
}

void listElement(IDataBase* db, UID uid, int depth, std::FILE* out) {
    InterfacePtr<IXMLElement> element(db, uid, IID_IXMLELEMENT);
    // Ends the recursion for a UID that is no element and, through the depth, for a structure that
    // contains itself.
    if (!element || depth > kMaxElementDepth) return;
    std::string content;
    switch (element->GetContentKind()) {
        case IXMLElement::kNoContent: break;
        case IXMLElement::kPageItem: content = " page item " + std::to_string(element->GetContentUID()); break;
        case IXMLElement::kStory: content = " story " + std::to_string(element->GetContentUID()); break;
        case IXMLElement::kTextRange: {
            // A text range is given by the positions of its two marker characters in the story,
            // which appear as [m] in the story's text above.
            auto [start, end] = XMLStructure::MarkerPositions(db, uid);
            content = " story " + std::to_string(element->GetContentUID()) + " markers " + std::to_string(start) + "-" +
                      std::to_string(end);
            break;
        }
    }
    std::string attributes;
    for (const auto& [name, value] : element->GetAttributes())
        attributes += " " + HostText::ToUTF8(name) + "=" + quoted(value);
    // The empty string padded to depth * 2 + 2 makes the indent: 2 spaces for the root, 4 for its
    // children, 6 below them.
    std::fprintf(out, "%*s%s (uid %u)%s%s\n", depth * 2 + 2, "", HostText::ToUTF8(XMLStructure::TagName(db, uid)).c_str(),
                 uid, attributes.c_str(), content.c_str());
    // Children follow their parent in order, each with its whole subtree before the next.
    for (int32_t i = 0; i < element->GetChildCount(); ++i) listElement(db, element->GetNthChildUID(i), depth + 1, out);
}

}  // namespace

void ListText(IDataBase* db, std::FILE* out) {
    InterfacePtr<IStoryList> stories(db, db->GetRootUID(), IID_ISTORYLIST);
    // Without a story list the loop does not run, and the elements are still listed.
    for (int32_t i = 0; stories && i < stories->GetStoryCount(); ++i) listStory(db, stories->GetNthStoryUID(i), out);
    std::fprintf(out, "elements\n");
    listElement(db, XMLStructure::GetRoot(db), 0, out);
}
