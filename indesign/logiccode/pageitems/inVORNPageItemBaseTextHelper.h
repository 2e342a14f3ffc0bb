#pragma once
// The text operations shared by the host's text helpers (frame, table cell, iterator adaptor):
// reading ranges plainly or as tagged text, importing server values as tagged text, replacing,
// copying and deleting ranges, laying reference elements over ranges, paragraph styles. Every
// operation reaches the story through the concrete helper's text model.
//
// A tagged import runs in one abortable sequence: a marker paragraph "\rx\r" is inserted at the
// position, exported, merged with the value (TaggedStringMerge), imported into a temporary story
// and pasted back; the markers and the temporary story go again. Any failure undoes it all.

#include "UIDRef.h"
#include "dtpPageItemTextHelper.h"

#include <string>

class ITextModel;

class inVORNPageItemBaseTextHelper : public dtpPageItemTextHelper {
public:
    // The story the helper's text lies in, counted for the caller; null when there is none.
    virtual ITextModel* queryTextModel() const = 0;

    // No host text item has an update follow-up.
    std::unique_ptr<dtpPageItem> createUpdateFollowUp() override;
    bool importTaggedText(const std::u16string& text, int32_t position, bool plain) override;
    bool importTaggedTextAndMark(const std::u16string& text, const dtpRef& reference, int32_t position) override;
    bool replaceText(const std::u16string& text, int32_t start, int32_t end) override;
    bool replaceResolvedAttrib(const std::u16string& text, int32_t start, int32_t end) override;
    bool duplicateText(int32_t start, int32_t end, int32_t destination) override;
    bool markRange(const dtpXMLElement& element, int32_t start, int32_t end) override;
    bool deleteText(int32_t start, int32_t end) override;
    std::u16string getText(int32_t start, int32_t end, bool tagged) override;
    std::u16string getCharacters(int32_t start, int32_t end) override;
    void stripLeadingTags(std::u16string& text, bool strip) override;
    bool canModify() override;
    // A value beginning with a paragraph style is imported and marked anew over the range; any other
    // replaces the element's content, the element taking the reference's attributes.
    bool modifyResolvedAttrib(const std::u16string& text, const dtpRef& reference, int32_t start, int32_t end) override;
    // Pastes [start, end) into the target's story at the destination, in a sequence of its own.
    void copyRangeInto(dtpPageItemTextHelper* target, int32_t start, int32_t end, int32_t destination) override;
    // Before a deletion that joins the paragraph at start (only markers before start) with the text
    // after end: that paragraph takes the style and overrides in force at end.
    void adjustRangeForDelete(int32_t& start, int32_t& end) override;
    void addBreakChar(int32_t position, int32_t unused) override;
    // Appends the tags of the formatting after start, the content, and the tags that close it.
    void appendTagFormatting(std::u16string& text, const std::u16string& content, int32_t start, int32_t end) override;
    std::u16string getConvertedText(int32_t start, int32_t end, const std::u16string& comparisonText) override;
    std::u16string convertToVORNMarkup(const std::u16string& text, const std::u16string& comparisonText) override;
    void normaliseMarkup(std::u16string& text) override;
    // Gives the element at the position the reference's attributes.
    void updateTagging(const dtpRef& reference, int32_t position) override;

    // ---- text measures (composed text of the helper's story)
    // The text frame the helper's text shows in; the null reference for text without a frame.
    virtual UIDRef getFrameUIDRef() const { return UIDRef(); }
    // The widest paragraph of the helper's range as if set on one line, with its indents.
    double getUsedWidth() override;
    // The rectangles (one per line and touching runs) the characters [start, min(last, end)] cover.
    std::vector<dtpRect> getSpaceUsage(int32_t start, int32_t last) override;
    // The width of one column of the frame; 0 without a frame.
    double getFrameWidth() override;
    // The index after the last character the frame shows (the story's last frame without one).
    int32_t getLastShownTextIndex() override;
    // The runs of ordinary characters (tabs and paragraph and line ends count as ordinary) in [start, end).
    std::vector<std::pair<int32_t, int32_t>> getSpecialCharacters(int32_t start, int32_t end) override;
    double getTextOffset() override { return 0.0; }
    // Frames and cells alike: a reference's text change needs no preparation, and a frame is never
    // locked against the plug-in's changes. A frame has no cell references (a cell answers its own).
    void prepareRefTextChange(int32_t, const dtpRef&) override {}
    void setLocked(bool) override {}
    bool isLocked() override { return false; }
    std::vector<dtpVORNPageItemDataHolder::CellRef> getCellRefs() override { return {}; }
    // The left indent less the first-line indent in force at the end of [start, end).
    static double getParaIndents(ITextModel* model, int32_t start, int32_t end);
    // ---- end of the text measures

    // The element over the helper's whole text that may carry its reference (a cell's own
    // element); the null reference for text without one.
    virtual UIDRef getFrameXMLReference() const { return UIDRef(); }

    // Tables in the text (inVORNPageItemBaseTextHelperTables.cpp). The table the helper is bound to:
    // the null reference for a frame's or a cell's text.
    virtual UIDRef getTableModelUIDRef() const { return UIDRef(); }
    // A host table at the position for the server table's rows up to rowEnd (one empty row more
    // when the server table goes on), without borders, filled and tagged; null when it cannot be made.
    std::unique_ptr<dtpPageItem> insertTableFragment(dtpPageItem& owner, const dtpTable& table,
                                                     const dtpTableRef& reference, int32_t position, int32_t rowEnd,
                                                     bool notify, int32_t strokeOrder) override;
    // Deletes the helper's table; its anchor position, 0 without one.
    int32_t deleteTable(int32_t unused) override;
    // Deletes the text from the first table's anchor to the last one's end; that first position.
    int32_t deleteTables(const std::vector<dtpPageItemTable*>& tables) override;
    // The helper's table gives way to the text, imported plainly at its anchor.
    void replaceTable(const std::u16string& text) override;
    // Nothing to bracket: the host replaces a table with ordinary text commands.
    void beginReplaceTable() override {}
    void endReplaceTable() override {}
    // A measure in a unit the host knows becomes points.
    void convertTableUnit(TableMeasure& measure) override;

    // Imports the text at the position; length receives the number of characters inserted.
    bool textImportSequence(int32_t position, const std::u16string& text, bool plain, int32_t& length);
    // The story's range as the host's tagged text (under the export settings in force).
    static std::u16string getFormattedText(const UIDRef& story, int32_t start, int32_t end);
    // The paragraph style of the name in the document's workspace; a missing style is reported to
    // the user and created. kInvalidUID when it cannot be made.
    static UID getStyleUID(const std::u16string& name, const UIDRef& workspace);
    // Gives the paragraph at the position the style; nothing for kInvalidUID.
    static bool setParaStyle(ITextModel* model, int32_t position, UID style);
    // A host element with the element's tag and attributes over [start, end) of the story. False
    // when the host refuses the element or any attribute (the others are still set).
    static bool markRange(ITextModel* model, const dtpXMLElement& element, int32_t start, int32_t end);
    // The tags around a placeholder put after the position and taken out again (no trace is left):
    // false, with an error shown, when the export lost the placeholder.
    bool getTagFormatting(int32_t position, std::u16string& prefix, std::u16string& suffix, bool strip);
    // The log category of every part of the helper.
    static constexpr const char* kLogCategory = "inVORNPageItemBaseTextHelper";
    // The placeholder of getTagFormatting.
    static constexpr const char16_t* kTagFormattingPlaceholder = u"VORNTEMP";
};
