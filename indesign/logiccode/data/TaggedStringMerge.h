#pragma once
// Turns a server tagged-text fragment into a complete tagged-text document for the host's import:
// the fragment is rewritten once on construction (tags closed and reset so that the import sees
// them balanced, the system's ZORVAHyperlink elements turned into the host's hyperlink tags,
// paragraph styles looked up and created), then merged into the host's export of the target
// paragraph, which carries the header and a marker character 'x'.
//
//   TaggedStringMerge merge(fragment, textModel);        // styles the fragment names now exist
//   std::u16string document = merge.getMergeInto(header);
//   if (!merge.foundMarker()) ...                        // the header lacked the marker: fail

#include "UIDRef.h"

#include <cstdint>
#include <set>
#include <string>

class IPMUnknown;

class TaggedStringMerge {
public:
    // The longest destination name of a hyperlink.
    static constexpr size_t kMaxDestinationLength = 292;

    // item: any interface of the target (its text model).
    TaggedStringMerge(const std::u16string& fragment, const IPMUnknown* item);
    TaggedStringMerge(const TaggedStringMerge&) = delete;
    TaggedStringMerge& operator=(const TaggedStringMerge&) = delete;

    // The complete document: the header's start, the style definitions, the body inside the
    // header's paragraph (or in place of its paragraph style when the fragment starts with one),
    // and the hyperlink destinations.
    std::u16string getMergeInto(const std::u16string& header);
    // False after a merge whose header (for a fragment without leading paragraph style) held no
    // marker: the result then lacks the body.
    bool foundMarker() const { return fFoundMarker; }

    // The style of a paragraph style tag at the very start of the fragment; kInvalidUID for none.
    UID getFirstParaStyle() const { return fFirstParaStyle; }
    // The style of the last paragraph style tag after the fragment's last paragraph end, unless
    // that tag ends the fragment; kInvalidUID for none.
    UID getLastParaStyle() const { return fLastParaStyle; }
    const std::u16string& getBody() const { return fBody; }
    const std::u16string& getHyperlinkDefinitions() const { return fHyperlinkDefinitions; }

    // Repairs tags of one name opened inside each other: each is reset before the next opens and
    // the enclosing value applied again after its reset. Unrepairable text stays unchanged.
    static void checkTextForStyleTagFaults(std::u16string& fragment);
    // The destination name: the escaped URL, "-" and the key, cut to kMaxDestinationLength
    // (never inside an escape).
    static std::u16string getHyperLinkURL(const std::u16string& escapedURL, int32_t key);
    // A tag value as written into the body (character codes decoded, U+E00B as "\:").
    static std::u16string getApplyStyleName(const std::u16string& value);
    // The plain name a tag value stands for.
    static std::u16string styleNameFromTaggedForm(const std::u16string& value);
    static void removeBookmarks(std::u16string& header);
    static void removeStyleDefinitions(std::u16string& header, const std::u16string& separator);
    static bool isParagraphStyleTag(const std::u16string& name);

private:
    void mergeFragment(const std::u16string& fragment);
    // Converts a ZORVAHyperlink element at the position; true also for a badly formed one (not
    // converted: next stays at the position).
    bool handleHyperlink(size_t position, const std::u16string& fragment, size_t& next);
    void takeLineSeparator(const std::u16string& header);
    bool closeParagraphStyleTags();
    int32_t nextHyperlinkKey();

    std::u16string fLineSeparator;
    std::u16string fBody;
    std::set<std::u16string> fOpenTags;
    std::set<std::u16string> fUsedParaStyles;
    UID fFirstParaStyle = kInvalidUID;
    UID fLastParaStyle = kInvalidUID;
    UIDRef fDocument;
    UIDRef fWorkspace;
    std::u16string fHyperlinkDefinitions;
    int32_t fHyperlinkCounter = 0;
    // The hyperlink end tag found last (npos: none) and where its search started (npos: none yet).
    size_t fHyperlinkEnd = std::u16string::npos;
    size_t fHyperlinkEndSearched = std::u16string::npos;
    bool fFoundMarker = true;
};

// The text starts with a paragraph style tag ("<pstyle:" or "<ParaStyle:").
bool beginsWithParagraphStyleTag(const std::u16string& text);
