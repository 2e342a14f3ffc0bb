#pragma once
// The "VORNCOND" tag: conditional text that, with "RA", stays only while every reference inside
// it has content, and otherwise is kept in "DELT" behind an empty marker.

#include "dtpRef.h"

class dtpCondRef : public dtpRef {
public:
    static constexpr const char16_t* kTagName = u"VORNCOND";
    static constexpr const char16_t* kRequireAll = u"RA";

    // Base attributes and "RA" from the place data's condition flag.
    explicit dtpCondRef(const dtpPlaceData& data);
    // The factory's form.
    dtpCondRef(const dtpXMLElement& element, dtpRef* parent);
    ~dtpCondRef() override;

    static const char16_t* getTagName() { return kTagName; }

    // With "RA", a nested reference without content hides the whole text; the nested references
    // of shown text are kept (they may continue placing in the next frame).
    bool processSubRef(std::unique_ptr<dtpRef>& nested, dtpVORNTextIterator& iterator, dtpPageItemText& item,
                       bool skipped) override;

    // The tags written around the content in deleted text; none when the reference was found in
    // tag form, whose tags are part of the content already.
    std::u16string getOpenTagText() const override;
    std::u16string getCloseTagText() const override;
    dtpPlaceData& getPlaceData(dtpPlaceData& data) const override;
    // The start tag.
    std::u16string getTagText() const override { return toString(kStartTag); }
    // Processes the conditional text; content that stays is marked with the reference, hidden
    // content goes into "DELT" behind an empty marker (or one over "TF").
    bool process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool flag) override;
    // Shown text: the nested references' entries. Hidden text: one conditional entry over the
    // marker, its references queried with the frame.
    bool getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                       dtpPageItemText* item, int64_t position, bool useCurrentText) override;
    bool isPlaced() const override;
    void updateAfterMove() override;
    bool continuePlace(dtpPageItemText* item) override;
    bool isValid() const override { return true; }
    // True when no reference in the hidden text has a server value now (one whose value cannot
    // be fetched counts as unchanged).
    bool collectRefsInDeletedText(dtpVORNTextIterator& iterator, dtpPageItemText* item,
                                  dtpFrameUpdateData::UpdateItem& updateItem) override;

    std::u16string getEndTag() const { return toString(kEndTag); }
    bool requiresAll() const { return getBoolAttribute(kRequireAll); }

    void deleteChildren();
    // Puts back the deleted text of every reference in [start, end), without processing it.
    static void restoreNestedDeletedText(dtpPageItemText& item, int64_t start, int64_t end, dtpRef* parent);

protected:
    bool wasTagForm = false;
    std::vector<std::unique_ptr<dtpRef>> childRefs;

private:
    // Calls visit with each reference built inside the first (or every) top-level element of
    // the deleted text.
    template <class Visit>
    void forDeletedTextRefs(dtpPageItemText* item, bool firstOnly, Visit& visit);
};
