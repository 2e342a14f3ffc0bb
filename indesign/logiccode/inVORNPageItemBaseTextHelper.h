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
    // A host element with the element's tag and attributes over [start, end) of the story.
    static bool markRange(ITextModel* model, const dtpXMLElement& element, int32_t start, int32_t end);
};
