#pragma once
// The "VORNTABLE" tag: stands in a story for one table attribute of one server object. It fetches
// the server's table, prepares it for the layout and places, replaces, re-tags or removes the host
// table; a table that names a mount plug-in is placed part by part, one host table per frame.

#include "FilteredTableMount.h"
#include "dtpTable.h"
#include "dtpTableMount.h"
#include "dtpVersionedRef.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class dtpDocument;
class dtpDocumentHelper;
class dtpFrameUpdateData;
class dtpLineStyleMap;
class dtpObjectDetailRequest;
class dtpPageItemText;
class dtpPageItemTextHelper;
class dtpPageItemTextNew;
class dtpQueryHolder;
class dtpVORNCommandSequence;
class dtpVORNTextIterator;
class dtpPageItem;
class dtpPageItemTable;

class dtpTableRef : public dtpVersionedRef {
public:
    // The category that, at debug, writes each table value placed or mounted into the log for unit tests.
    static constexpr const char* kUnitTestCategory = "writeTableForUnitTest";
    // The log category of every part of the table reference.
    static constexpr const char* kLogCategory = "dtpTableRef";
    static constexpr const char16_t* kTagName = u"VORNTABLE";
    static constexpr const char16_t* kTableType = u"TT";
    static constexpr const char16_t* kPlacedValue = u"PV";
    static constexpr const char16_t* kEmptyLastRow = u"ER";
    static constexpr const char16_t* kPluginState = u"PS";

    // What the last process did with the host table.
    enum UpdateKind : int32_t {
        kNothingDone = 0,
        kTagTextRewritten = 1,
        kTablePlaced = 2,
        kTableReplaced = 3,
        kTableRetagged = 4,
        kTableRemoved = 5
    };

    // The current place item's object and table attribute.
    dtpTableRef(const dtpPlaceData& data, dtpRef* parent);
    // The factory's and the table adapter's form.
    dtpTableRef(const dtpXMLElement& element, dtpRef* parent);
    ~dtpTableRef() override;

    static const char16_t* getTagName() { return kTagName; }

    dtpVORNObjectRef getObjectRef() const override { return getObjectAttributes(); }
    dtpPlaceData& getPlaceData(dtpPlaceData& data) const override;
    // "TT" as the attribute identifier.
    dtpAttribID getAttribID() const override { return dtpAttribID(getAttribute(kTableType)); }
    bool setObjectRef(const dtpVORNObjectRef& object) override { return replaceObjectAttributes(object, false); }
    bool isValid() const override { return !getAttribute(kTableType).empty(); }
    // The table model's XML placed or compared last.
    std::u16string getPlacedValue() const override { return getAttribute(kPlacedValue); }

    void setPlacedValue(const std::u16string& value) { setAttribute(kPlacedValue, value); }
    bool hasPlacedTable() const { return !getPlacedValue().empty(); }
    bool hasEmptyLastRow() const { return getBoolAttribute(kEmptyLastRow); }
    void setEmptyLastRow(bool empty) { setBoolAttribute(kEmptyLastRow, empty); }
    bool isFromElement() const { return fromElement; }
    int32_t getUpdateKind() const { return fUpdateKind; }

    // Fills the table from the server when the reference names an object and a table type (and
    // leaves it as it is otherwise); false when the server could not be asked, which is never an
    // empty table.
    bool getDBTable(dtpTable& table, dtpPageItem* item) const;
    // The server's table of the object, prepared for the layout in the item's story.
    static bool getValue(dtpTable& table, const dtpContextID& context, const dtpWorkspaceID& workspace,
                         const dtpVORNObjectRef& object, const dtpAttribID& attribute, dtpPageItem* item,
                         const std::u16string& version);
    // Merges empty rows and columns, repairs header and footer rows and converts the sizes into
    // points through the item's text helper; an image without width or height is measured at full
    // scale in an image frame of the item's document (its files those of the context and workspace).
    // False, leaving the table as it is, for a table of more cells than the limit.
    static bool transformTableForDTP(dtpTable& table, dtpPageItem* item, const dtpContextID& context = {},
                                     const dtpWorkspaceID& workspace = {});
    // Forgets the mount plug-in's last answer: the next step starts afresh.
    void clearMountResponse() { fTableMountResponse = dtpTableMount::Response(); }
    const dtpTableMount::Response& getMountResponse() const { return fTableMountResponse; }
    // The share of the server table that the mount plug-in puts into the placed part: what it
    // answers for the part's measured rows and columns; an empty table when it gives none.
    // With grow the frame is taken as tall as the part's rows; rowLimit caps the rows reported.
    dtpTable adaptMountedTable(dtpPageItemTable& part, bool grow, std::optional<int32_t> rowLimit);

    // The end of the block of rows from start that may not be separated: it stays open while a
    // cell spans further down, over the first row and a header row after which a body row must
    // follow, and over footer rows and rows keeping with the next. start itself at the table's end.
    // The size available does not change the block.
    static int32_t getMountRange(const dtpTable& table, int32_t start, double size);

    // The tables anchored in the text item whose own references name the same table type and
    // object, in the order of the item's walk; with firstOnly the first of them.
    std::vector<std::unique_ptr<dtpPageItem>> findMatchingTableRefs(dtpPageItem& textItem, bool firstOnly) const;
    // The same table type and object as the other reference, compared code unit by code unit.
    bool matches(const dtpTableRef& other) const;

    // The unit code of a measure in points.
    static constexpr int32_t kPointsUnit = 3;
    // An automatic column that measures nothing, and the narrowest a shrunk one becomes.
    static constexpr double kMinAutoColumnWidth = 5.0;
    // Sizes the automatic columns (width 0) to their measured widths (in column order; 0 gives
    // the least width) and the relative columns (no unit, the size a weight) to their share of
    // the table's width (without unit: a percentage of frameWidth), or of frameWidth when the
    // table gives none; with table width left over,
    // shareExcess gives it to the automatic columns, and automatic columns wider than the table
    // shrink, narrowest first. A relative share of 0 or less becomes minWidth. With the outer
    // rules in the width, the first and last columns leave half their rule's weight for it.
    static void distributeColumnWidths(dtpTable& table, const std::vector<double>& measured, double frameWidth,
                                       double minWidth, bool shareExcess, const dtpLineStyleMap& lineStyles);

    // ---- placing in a story

    // Places, replaces, re-tags or removes the host table as the server's table says; false when
    // the server could not be asked, the table could not be inserted, the insertion waits for a
    // frame on a page, or the mount plug-in failed (the caller's sequence then restores the story).
    bool process(dtpVORNTextIterator* iterator, dtpPageItemText* item, bool split) override;
    bool setDTPPresentation(dtpTable& server, dtpVORNTextIterator& iterator, dtpPageItemText& item, bool split,
                            bool tagForm, bool action, int64_t start, int64_t end);
    bool replaceTablePresentation(dtpPageItemText& item, bool split, dtpTable& server);
    // Deletes the parts of this table in every frame of the item's story; where the first stood.
    int32_t deletePlacedTables(dtpPageItemText& item);
    // Writes this reference's attributes onto the marker of the placed table (of every part).
    void retagPlacedTables(const dtpTable& server, dtpPageItemText& item, int64_t position);
    // "PV" holds a table that the mount plug-in paginates.
    bool isPlacedTablePaginated() const;
    void addTableQuery(dtpQueryHolder& queries, const std::u16string& mountSource, bool withoutObject) const;
    bool addDBQueryTo(dtpQueryHolder& queries, dtpVORNTextIterator& iterator, dtpPageItemText* item,
                      bool flag) override;
    bool collectObjectRefs(std::set<dtpVORNObjectRef>& objects, dtpVORNTextIterator& iterator,
                           dtpPageItemText* item) override;
    bool getUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries, dtpVORNTextIterator& iterator,
                       dtpPageItemText* item, int64_t position, bool currentText) override;

    // Default cell insets for measuring, a relative column's least width (mm) and the gap
    // between two images of one cell.
    static constexpr double kDefaultCellInset = 4.0;
    static constexpr double kMinRelativeWidthMM = 20.0;
    static constexpr double kImageGap = 0.5;

    // The text frame that automatic columns are measured in: a frame of the document, removed
    // from it when the box is reset or goes. Its whole life is an abortable command sequence that
    // is never committed, so that measuring leaves neither the frame nor a step in the undo history.
    class WorkerTextBox {
    public:
        WorkerTextBox();
        ~WorkerTextBox();
        WorkerTextBox(const WorkerTextBox&) = delete;
        WorkerTextBox& operator=(const WorkerTextBox&) = delete;
        // Removes the frame from the document.
        void reset();
        // Null without a frame.
        dtpPageItemTextHelper* getTextHelper() const;

    private:
        friend class dtpTableRef;
        std::unique_ptr<dtpVORNCommandSequence> fMeasuring;
        std::unique_ptr<dtpPageItemTextNew> fBox;
    };
    // A fresh worker box over the item (its bounds and layer), else at the top left of the
    // pasteboard of the item's spread with the item's size; without either the box stays empty.
    static void createWorkerTextBox(WorkerTextBox& worker, dtpPageItemText& item);
    // The widest content of the column's single-column cells: images scaled to their rows'
    // height, texts measured in a fresh worker box, plus the insets; 0 when there is no box.
    static double calculateColumnWidth(WorkerTextBox& worker, const dtpTable& table, size_t column,
                                       dtpPageItemText& item, const dtpLineStyleMap& lineStyles);
    // Sizes the automatic and relative columns for the item's frame (see distributeColumnWidths).
    static void fitColumnWidths(dtpTable& table, dtpPageItemText& item);

    // ---- pagination

    // Modes of a mount step: placing, placing while the item is updated, splitting a frame.
    enum MountMode : int32_t { kMountPlacing = 0, kMountUpdating = 1, kMountSplitting = 2 };
    // A table whose plug-in has not finished after this many steps fails.
    static constexpr int32_t kMaxMountSteps = 500;

    // Nothing left to place: no part is pending.
    bool isPlaced() const override { return !fPlacedTable; }
    // Goes on placing the rows and parts of a table whose placing paused; whether it is placed.
    bool continuePlace(dtpPageItemText* item) override;
    // Restarts the plug-in's pagination when the only frame holding the table moved.
    void updateAfterMove() override;
    // Fills frames with rows and asks the plug-in for the next parts until the table stands, the
    // plug-in waits for a later call or the step cap is reached; false when it failed.
    bool paginate(MountMode mode, dtpPageItemText* owner);
    // Measures the part in its frame and asks the plug-in (or the script) for the next step.
    dtpTableMount::Response getTableMountResponse(dtpDocument& document, dtpPageItemText& part,
                                                  const std::u16string& state, bool trim);
    // The last part of this table in the frame; overset when one of them collapsed.
    std::unique_ptr<dtpPageItemTable> getTableFromFrame(dtpPageItemText& frame, bool& overset) const;
    // Removes the rows of this table's parts that stand in the frame.
    void clearFollowingPart(dtpPageItemText& frame);

    // ---- measuring for the mount plug-in (lengths sent in millimetres)

    // The table form a mount step asks the server for.
    static constexpr int32_t kMountTableForm = 2;

    // Frame width and height, the height of the first column of the frame's page and the page
    // sides, from the frame's bounds in points.
    static void fillFrameRequest(dtpDocumentHelper& document, int32_t pageIndex, double left, double right,
                                 double frameHeight, dtpTableMount::Request& request);
    // The height the table has in its frame: from the table's top down to the frame's bottom or
    // the page's column bottom, whichever is higher.
    static void adjustReportedFrameHeight(double& height, double ownerLeft, double ownerTop, double ownerRight,
                                          double ownerBottom, dtpPageItem& owner, dtpPageItemTable& table);
    // The object request that asks for this table.
    dtpObjectDetailRequest getMountObjectRequest() const;
    // An answer that names an action but gives no table becomes an error.
    static void checkMountResponse(dtpTableMount::Response& response);
    static void traceTableMountResponse(const dtpTableMount::Request& request, const dtpTableMount::Response& response);

private:
    friend class AdaptTableToMountPlugin;
    using Parts = std::vector<std::unique_ptr<dtpPageItem>>;
    // What filling a frame leads to.
    enum class Fill { kDone, kWait, kAskPlugin };
    // What a plug-in step leads to: stop, finished for now, or go on filling.
    enum class Step { kStop, kDone, kContinue };

    Fill fillFrame(MountMode mode, dtpPageItemText* owner, bool& notLast);
    // The step for the part that holds the placed table; next is the frame to go on in, when
    // it is not the owner.
    Step callMountPlugin(MountMode mode, bool notLast, std::unique_ptr<dtpPageItem>& next);
    Step handleMountPlugin(dtpDocument& document, Parts& parts, size_t index, MountMode mode,
                           std::unique_ptr<dtpPageItem>& next);
    // Inserts the plug-in's table as the next part at the position.
    Step mountPart(Parts& parts, size_t index, MountMode mode, int32_t reply, int64_t position,
                   const std::u16string& state, std::unique_ptr<dtpPageItem>& next);
    // Ends the placing as failed: the parts so far stay for the caller's sequence to undo.
    Step failMount(const std::u16string& why);
    // The first part goes in at the position, with the rows of the first mount range.
    dtpStatus insertFirstPart(dtpPageItemText& item, dtpTable& server, int64_t position, bool split);
    // A paginated table waits while its frame is off the page or its tag below the column.
    bool isInsertDelayed(dtpPageItemText& item, int64_t position, int64_t end) const;

    bool fromElement = false;
    // Rows of the filtered table placed so far: the first row of the next mount range.
    size_t fNextRow = 0;
    // The part placed last while a table is being placed; null once the whole table stands.
    std::unique_ptr<dtpPageItemTable> fPlacedTable;
    FilteredTableMount fFilteredTable{dtpTable()};
    int32_t fUpdateKind = kNothingDone;
    dtpTableMount::Response fTableMountResponse;
    // The plug-in answered an error or never finished: the placing failed.
    bool fMountFailed = false;
};
