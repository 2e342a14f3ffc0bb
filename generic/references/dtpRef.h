#pragma once
// Base of the reference tags laid over placed text: an XML element whose attributes name the
// server data of the range, with the operations every kind shares (deleted text, escaping,
// place data) and the virtual operations through which page items drive any kind.

#include "dtpAttribID.h"
#include "dtpContextID.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"
#include "dtpXMLElement.h"

#include "dtpFrameUpdateData.h"
#include "dtpStatus.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class dtpPageItem;
class dtpPageItemText;
class dtpPageItemTextHelper;
class dtpPlaceData;
class dtpQueryHolder;
class dtpVORNTextIterator;

class dtpRef : public dtpXMLElement {
public:
    // Base attributes of every kind.
    static constexpr const char16_t* kDefaultText = u"TF";
    static constexpr const char16_t* kDeleteBefore = u"DB";
    static constexpr const char16_t* kDeleteAfter = u"DA";
    static constexpr const char16_t* kDeletedText = u"DELT";
    static constexpr const char16_t* kObjectID = u"O";
    static constexpr const char16_t* kObjectType = u"OT";

    // An empty element with every field cleared.
    explicit dtpRef(dtpRef* parent);
    // "TF", "DB" and "DA" from the place data's default text and delete counts.
    dtpRef(const dtpPlaceData& data, dtpRef* parent);
    // A copy of the element (name, attributes, content range) with every field cleared.
    dtpRef(const dtpXMLElement& element, dtpRef* parent);
    dtpRef(const dtpRef&) = delete;
    dtpRef& operator=(const dtpRef&) = delete;
    ~dtpRef() override;

    // Walks over nested references go no deeper than this; deeper tags are an error.
    static constexpr int32_t kMaxNestingDepth = 32;

    // One step of the placing loop for the reference found inside this one's range (may be
    // null: the factory built none; skipped says an excluded one stood there). A kind may take
    // the nested reference over by emptying the handle.
    virtual bool processSubRef(std::unique_ptr<dtpRef>& nested, dtpVORNTextIterator& iterator, dtpPageItemText& item,
                               bool skipped);
    // Decodes a stored value: "\n" and "\r" give a carriage return (the host's paragraph end),
    // "\t" a tab, a backslash before any other character gives that character.
    virtual std::u16string unescapeValue(const std::u16string& stored) const;
    // Written in front of and behind the range when it is cut into deleted text.
    virtual std::u16string getOpenTagText() const = 0;
    virtual std::u16string getCloseTagText() const = 0;
    // Hands a nested reference to the running operation of the outermost reference; false when
    // that operation failed.
    virtual bool applyToNested(dtpVORNTextIterator& iterator, dtpPageItemText* item, dtpRef& nested, int64_t start,
                               int64_t end);
    virtual dtpContextID getContextID() const;
    virtual dtpWorkspaceID getWorkspaceID() const;
    virtual dtpVORNObjectRef getObjectRef() const;
    // The update-data frame of the reference's items: its context, workspace and object.
    dtpFrameUpdateData::FrameKey frameKey() const;
    // Resets the place data and fills what the reference says of how it was placed.
    virtual dtpPlaceData& getPlaceData(dtpPlaceData& data) const;
    // The reference as literal tag text (tag form).
    virtual std::u16string getTagText() const;
    virtual dtpAttribID getAttribID() const;
    virtual dtpContextID getVersionContextID() const;
    // Each map or set operation returns whether it changed the reference.
    virtual bool mapContext(const dtpContextID& context);
    virtual bool mapVersionContext(const dtpContextID& context);
    virtual bool mapWorkspace(const dtpWorkspaceID& workspace);
    virtual bool setObjectRef(const dtpVORNObjectRef& object);
    virtual std::u16string getVersionObject() const;
    virtual bool mapVersionObject(const std::u16string& versionObject);
    // Turns the reference at the iterator into its placed result; false when it could not (a
    // failed fetch included), the story keeping what was done.
    virtual bool process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool flag);
    // Passed up to the outermost reference, which asks the item to apply its place context to
    // the reference acted on; whether that changed it.
    virtual bool performAction(dtpPageItemText* item, dtpRef& reference, bool attributeObject);
    // Builds every reference inside this one's content and hands it to applyToNested; false when
    // one failed or the nesting is too deep.
    bool visitNestedRefs(dtpVORNTextIterator& iterator, dtpPageItemText* item);
    // The running operations: each sets its target, walks the nested references and clears it.
    virtual bool addDBQueryTo(dtpQueryHolder& queries, dtpVORNTextIterator& iterator, dtpPageItemText* item,
                              bool flag);
    virtual bool collectObjectRefs(std::set<dtpVORNObjectRef>& objects, dtpVORNTextIterator& iterator,
                                   dtpPageItemText* item);
    virtual bool getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                               dtpPageItemText* item, int64_t position, bool useCurrentText);
    virtual bool isRealAttribute() const;
    virtual std::vector<std::u16string> splitValue(const std::u16string& value) const;
    virtual bool hasValue(dtpPageItemText* item);
    // Placement paused at a nested reference that continues in the next frame.
    virtual bool isPlaced() const;
    virtual void updateAfterMove();
    // Continues a paused placement; whether it is finished.
    virtual bool continuePlace(dtpPageItemText* item);
    virtual bool isValid() const = 0;
    virtual std::u16string getPlacedValue() const;
    // For a reference that holds hidden text: whether nothing in it has a server value now.
    virtual bool collectRefsInDeletedText(dtpVORNTextIterator& iterator, dtpPageItemText* item,
                                          dtpFrameUpdateData::UpdateItem& updateItem);

    // Whether the server data this reference shows can be fetched now (a value, even an empty
    // one, was answered); checked before deleted text is put back.
    virtual bool canFetch(dtpPageItemText& item);
    // Every reference held in "DELT", at any depth, can fetch its data.
    bool canFetchDeletedText(dtpPageItemText& item);

    // What every kind's process needs: an iterator and an item with a text helper; the reason
    // is logged at info level.
    dtpStatus checkProcessable(const dtpVORNTextIterator* iterator, dtpPageItemText* item) const;
    // The planned page the item's placement records; "" without an item.
    static std::u16string plannedPageOf(dtpPageItem* item);
    // Processes every reference in [start, end) of the item's story.
    bool processRange(int64_t start, int64_t end, dtpPageItemText* item);
    // Builds the reference at the iterator and runs processSubRef on it; an unfinished one is
    // kept as pendingRef.
    bool processNextRef(dtpVORNTextIterator& iterator, dtpPageItemText& item);
    // The range that goes with the reference when it comes out empty: up to "DB" characters in
    // front and "DA" behind; false when there is none.
    bool getDeleteRange(dtpVORNTextIterator& iterator, int64_t& start, int64_t& end) const;
    // Cuts an empty reference and its surroundings into "DELT", leaving an empty marker.
    bool cutToDeletedText(int64_t position, dtpVORNTextIterator& iterator, dtpPageItemTextHelper* textHelper);
    // Puts "DELT" back (as tagged text, so the references in it come back in tag form) and,
    // when asked, processes them; then, when one of them cannot fetch its data, nothing is
    // touched and the result is kFailed.
    enum class Restore { kNothing, kRestored, kFailed };
    // kFailed: restored, but a reference in it could not be processed.
    Restore restoreDeletedText(int64_t position, dtpVORNTextIterator& iterator, dtpPageItemText& item,
                               bool processNested);

    // Logs the text at debug level and keeps it as "DELT" (an empty text removes it).
    void setTextDeleted(const std::u16string& text);
    const std::u16string& getDefaultText() const { return getAttribute(kDefaultText); }
    const std::u16string& getDeletedText() const { return getAttribute(kDeletedText); }
    dtpVORNObjectRef getObjectRefFromAttributes(const std::u16string& idCode, const std::u16string& typeCode) const;
    // "<" and ">" written as "\<" and "\>": imported as tagged text, a tag comes back as text.
    static std::u16string escapeTagText(const std::u16string& text);

    dtpRef* getParentRef() const { return parentRef; }
    // The story's last index (its end-of-story character).
    static int64_t storyEnd(dtpPageItemTextHelper& textHelper);
    // A text iterator from the page factory over [start, end) of the story; null (logged) without one.
    static std::unique_ptr<dtpVORNTextIterator> rangeIterator(dtpPageItemTextHelper& textHelper, int64_t start,
                                                              int64_t end);
    // Enclosing references above this one.
    int32_t getDepth() const;
    bool getHasContent() const { return hasContent; }
    void addContent(bool content) { hasContent = hasContent || content; }

protected:
    // ("O", "OT").
    dtpVORNObjectRef getObjectAttributes() const { return getObjectRefFromAttributes(kObjectID, kObjectType); }
    // Writes ("O", "OT") when the object differs from them (and, unless allowEmpty, is not
    // empty); whether it wrote.
    bool replaceObjectAttributes(const dtpVORNObjectRef& object, bool allowEmpty);
    // The empty-element text without its closing slash: the start tag of a block reference.
    std::u16string startTagFromEmptyElement() const;

    // The plain text of [start, end), with the references in ref form written as tags, so that
    // text cut away keeps its ties to the server when it comes back.
    // formatted: the text as tagged text, each tag escaped in the formatting of its range (the form
    // kept in "DELT").
    std::u16string textWithRefsAsTags(dtpPageItemText& item, int64_t start, int64_t end, int32_t depth,
                                      bool formatted = false);
    // Fails (logged) when a reference at this depth may not walk further.
    dtpStatus checkDepth() const;
    // The outermost reference of this one's walk.
    dtpRef& outermost();

    // A nested reference whose placement is unfinished.
    std::unique_ptr<dtpRef> pendingRef;
    bool hasContent = false;
    dtpRef* parentRef = nullptr;
    // Running-operation targets, set for one walk.
    std::set<dtpVORNObjectRef>* collectSet = nullptr;
    dtpQueryHolder* queryHolder = nullptr;
    dtpFrameUpdateData* updateData = nullptr;
    bool useCurrentText = false;
    // The enclosing walk has visited this reference's nested references.
    bool nestedWalked = false;
};
