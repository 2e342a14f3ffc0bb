// A table cell filled from, or brought up to, a server table cell: spans merged, strokes from the
// document's line styles, insets, paragraph style, fill, rotation, vertical justification and
// writing, and the text with its references.
#include "inVORNPageItemTextTableCellHelper.h"

#include "CmdUtils.h"
#include "IDocument.h"
#include "ISwatchList.h"
#include "IStyleList.h"
#include "ITableModel.h"
#include "ITextModel.h"
#include "ITextModelCmds.h"
#include "StoryText.h"
#include "IinVORNLogicDocPersistData.h"
#include "InterfacePtr.h"
#include "dtpAuthenticateInterface.h"
#include "dtpLineStyleMap.h"
#include "dtpLog.h"
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNCompatUtils.h"
#include "inVORNLogicID.h"
#include "inVORNLogicUtils.h"

#include <map>
#include <set>

namespace {

// The stroke type a line style without one gets (solid).
constexpr int32_t kDefaultStrokeType = 23081;
// The configuration value under which rules without a name are applied as missing styles ("N").
constexpr const char16_t* kSkipEmptyCellEntry = u"DTPSettingsTableSkipEmptyCellEntry";
// Line style kinds (dtpLineStyleMap::LineStyle).
enum StyleText : int32_t { kColour = 1, kGapColour = 2 };
enum StyleValue : int32_t { kWeight = 0, kTint = 5, kGapTint = 6 };
constexpr double kMissingStyleTint = 100.0;
constexpr double kMissingStyleGapTint = 0.0;
// Server vertical justification that means none; server writing direction that asks for vertical.
constexpr int32_t kNoVerticalJustification = -1;
constexpr int32_t kVerticalStory = 1;

// The document's swatch names; empty without a document.
const std::vector<std::u16string>* swatchNames(IDataBase* db) {
    // The result points into the swatch list's own storage, so it is meant to be searched at once
    // and not kept.
    InterfacePtr<IDocument> document(inVORNLogicUtils::queryDocument(UIDRef(db, db ? db->GetRootUID() : kInvalidUID)));
    InterfacePtr<ISwatchList> swatches(db, document ? document->GetDocWorkSpace() : kInvalidUID, IID_ISWATCHLIST);
    return swatches ? &swatches->GetNames() : nullptr;
}

// Also false when the document or its swatch list cannot be reached.
bool hasSwatch(IDataBase* db, const std::u16string& name) {
    const std::vector<std::u16string>* names = swatchNames(db);
    return names && std::find(names->begin(), names->end(), name) != names->end();
}

// Turns swatch names into the document's swatches: a name the document lacks is reported once per
// database and takes the default swatch. The stand-in names its swatches, so a swatch is its name.
class SwatchNameCache {
public:
    // One cache for the whole process, shared by the cells of whatever table is being filled.
    static SwatchNameCache& getInstance() {
        static SwatchNameCache cache;
        return cache;
    }
    std::u16string getSwatchUID(IDataBase* db, const std::u16string& name) {
        // By serial: a later document may take the address of a closed one.
        const uint32_t serial = db ? db->GetSerial() : 0;
        // The cache holds one database at a time. Switching to another document empties it, so a
        // missing name can be reported again after switching back.
        if (serial != fDatabaseSerial) {
            fSwatches.clear();
            fDatabaseSerial = serial;
        }
        // An empty name means no colour was given; it takes the default swatch without a report.
        if (name.empty()) return TableDefaults::kStrokeSwatch;
        const auto known = fSwatches.find(name);
        if (known != fSwatches.end()) return known->second;
        std::u16string swatch = name;
        if (!hasSwatch(db, name)) {
            DTP_ERROR_MESSAGE("Swatch not found %ls", name.c_str());
            swatch = TableDefaults::kStrokeSwatch;
        }
        // Misses are stored as well, mapped to the default swatch; that is what limits the report
        // to once while the database stays the same.
        fSwatches[name] = swatch;
        return swatch;
    }

private:
    uint32_t fDatabaseSerial = 0;
    std::map<std::u16string, std::u16string> fSwatches;
};

// Names reported once per process.
bool firstReport(std::set<std::u16string>& reported, const std::u16string& name) { return reported.insert(name).second; }
// Kept apart from the line style names, so a name missing both as a fill and as a line style is
// reported for each.
std::set<std::u16string>& reportedFills() {
    static std::set<std::u16string> names;
    return names;
}
std::set<std::u16string>& reportedLineStyles() {
    static std::set<std::u16string> names;
    return names;
}

// The document data of the database's document; null when it has none.
const dtpVORNDocDataHolder* documentData(IDataBase* db) {
    InterfacePtr<IinVORNLogicDocPersistData> docData(inVORNLogicUtils::getDocumentUIDRef(UIDRef(db, db ? db->GetRootUID() : kInvalidUID)),
                                                     IID_IINVORNLOGICDOCPERSISTDATA);
    return docData ? docData->get() : nullptr;
}

}  // namespace

// Runs one change over the area as a single host command. The failure text is a format that takes
// the error code. A command that could not be made counts as a failure, so the caller gets false
// and the message is reported in both cases.
bool inVORNPageItemTextTableCellHelper::applyCells(const TableArea& area, const TableCellChange& change,
                                                   const char* failure) {
    InterfacePtr<ITableCommands> tableCommands(getModelUIDRef(), IID_ITABLECOMMANDS);
    if (!DTP_ASSERT(tableCommands)) return false;
    InterfacePtr<ICommand> command(tableCommands->ApplyCellsCmd(area, change));
    return inVORNLogicUtils::chkSuccess(command ? CmdUtils::ProcessCommand(command.get()) : kFailure, failure);
}

// Merges the cells the server cell spans and returns the area that the strokes and the look are
// then applied to. Spans are clipped to the table: at row 3 of a table with 5 rows, a row span of
// 3 becomes 2, giving the half-open rows 3 to 5.
TableArea inVORNPageItemTextTableCellHelper::mergeSpan(const dtpTable::Cell& cell) {
    const TableData* table = data();
    const int32_t row = fCell.row, column = fCell.column;
    int32_t rows = std::min(cell.fRowSpan, table->RowCount() - row);
    int32_t columns = std::min(cell.fColSpan, table->ColumnCount() - column);
    // Catches a span of 0 or less from the server; the cell is then treated as one row high, as it
    // is one column wide in the check below.
    if (rows < 1) {
        DTP_LOG(dtpLog::kWarning, "Table cell had invalid rowSpan %d/%d", row, column);
        rows = 1;
    }
    if (columns < 1) {
        DTP_LOG(dtpLog::kWarning, "Table cell had invalid colSpan %d/%d", row, column);
        columns = 1;
    }
    const TableArea area{row, column, row + rows, column + columns};
    // A single cell needs no merge command.
    if (rows == 1 && columns == 1) return area;
    if (!table->CanMerge(area.firstRow, area.firstColumn, area.endRow, area.endColumn)) {
        DTP_LOG(dtpLog::kWarning,
                "Cell merge is invalid, ignored top-left row %d/col %d, bottom-right row %d/col %d\n", row, column,
                area.endRow - 1, area.endColumn - 1);
        // A refused merge still returns the full area, so strokes and look go to all its cells
        // although they stay separate.
        return area;
    }
    InterfacePtr<ITableCommands> tableCommands(getModelUIDRef(), IID_ITABLECOMMANDS);
    InterfacePtr<ICommand> merge(tableCommands ? tableCommands->MergeCellsCmd(area) : nullptr);
    inVORNLogicUtils::chkSuccess(merge ? CmdUtils::ProcessCommand(merge.get()) : kFailure, "Error merging cells %d\n");
    return area;
}

// Sets the insets that the table derives from the document's line styles. They go to the anchor
// cell alone, not to the whole spanned area.
void inVORNPageItemTextTableCellHelper::setTableCellInset(const dtpTable& table) {
    const dtpVORNDocDataHolder* document = documentData(fTable.GetDataBase());
    if (!document) return;
    double left = 0, top = 0, right = 0, bottom = 0;
    table.getInsets(static_cast<size_t>(fCell.row), static_cast<size_t>(fCell.column), document->lineStyles, left, top,
                    right, bottom);
    const TableCell* cell = anchorCell();
    // With all four at 0 there is nothing to change, so no command is run.
    if (!cell || (left == 0 && top == 0 && right == 0 && bottom == 0)) return;
    // Each inset that is not 0 is set; the others stay as the cell has them.
    PMRect insets = cell->attributes.insets;
    // The change carries all four insets at once, so it starts from the cell's present ones. With
    // 4 on every side and only a left inset of 3 from the table, the result is left 3 and the rest
    // 4.
    if (left != 0) insets.left = left;
    if (top != 0) insets.top = top;
    if (right != 0) insets.right = right;
    if (bottom != 0) insets.bottom = bottom;
    TableCellChange change;
    change.insets = insets;
    applyCells({fCell.row, fCell.column, fCell.row + 1, fCell.column + 1}, change, "Error apply insets to cells %d\n");
}

// Sets the insets and then the four border strokes. Sides that share a line style name go into one
// command: top and bottom "Thin" with left and right "Thick" take two commands instead of four.
void inVORNPageItemTextTableCellHelper::setTableCellStroke(const dtpTable::Cell& cell, const TableArea& area,
                                                           const dtpTable& table) {
    // A side without a rule name is normally left as it is. With the configuration value "N" it
    // goes through the lookup under its empty name and, when no style is found, gets a stroke of
    // weight 0.
    const bool applyUnnamed = dtpAuthenticateInterface::getInstance().getConfigValue(kSkipEmptyCellEntry) == u"N";
    IDataBase* db = fTable.GetDataBase();
    const dtpVORNDocDataHolder* document = documentData(db);
    if (!document) return;
    setTableCellInset(table);
    struct Rule {
        const std::u16string* name;
        int32_t side;
        bool done;
    } rules[] = {{&cell.fRuleAbove, kTopSideBit, false},
                 {&cell.fRuleBelow, kBottomSideBit, false},
                 {&cell.fRuleLeft, kLeftSideBit, false},
                 {&cell.fRuleRight, kRightSideBit, false}};
    SwatchNameCache& swatches = SwatchNameCache::getInstance();
    for (Rule& first : rules) {
        if (first.done) continue;
        TableCellChange change;
        // Starts again from the first rule so that it also reaches the current one; the done marks
        // keep a side from being sent twice.
        for (Rule& rule : rules)
            if (!rule.done && *rule.name == *first.name) {
                rule.done = true;
                change.strokeSides |= rule.side;
            }
        const std::u16string& name = *first.name;
        // The unnamed sides are already marked done by now, so this one skip covers them all.
        if (name.empty() && !applyUnnamed) continue;
        const auto style = document->lineStyles.find(name);
        if (style != document->lineStyles.styles.end()) {
            change.stroke.weight = style->getValue(kWeight);
            change.stroke.swatch = swatches.getSwatchUID(db, style->getText(kColour));
            change.stroke.tint = style->getValue(kTint);
            change.stroke.gapSwatch = swatches.getSwatchUID(db, style->getText(kGapColour));
            change.stroke.gapTint = style->getValue(kGapTint);
            const uint32_t type = style->getIntValue(false);
            // A style without a stroke type reports 0, which is replaced by the solid type.
            change.stroke.type = type != 0 ? static_cast<int32_t>(type) : kDefaultStrokeType;
        } else {
            // A missing style is reported once per process, but its zero-weight stroke is applied
            // every time.
            if (firstReport(reportedLineStyles(), name)) DTP_ERROR_MESSAGE("Line style not found %ls", name.c_str());
            change.stroke = {0.0, TableDefaults::kStrokeSwatch, kMissingStyleTint, TableDefaults::kStrokeSwatch,
                             kMissingStyleGapTint, kDefaultStrokeType};
        }
        applyCells(area, change, "Error apply strokes to cells %d\n");
    }
}

// Applies the server's paragraph style to the text the cell holds at this moment; setTableCellData
// calls it before the new content goes in. An empty name leaves both paragraph and character style
// alone.
void inVORNPageItemTextTableCellHelper::setParagraphStyle(const std::u16string& name) {
    if (name.empty()) return;
    InterfacePtr<ITextModel> textModel(queryTextModel());
    InterfacePtr<ITextModelCmds> textModelCmds(textModel, IID_ITEXTMODELCMDS);
    if (!DTP_ASSERT(textModel) || !DTP_ASSERT(textModelCmds)) return;
    InterfacePtr<IDocument> document(inVORNLogicUtils::queryDocument(fTable));
    if (!DTP_ASSERT(document)) return;
    InterfacePtr<IStyleList> styles(fTable.GetDataBase(), document->GetDocWorkSpace(), IID_ISTYLELIST);
    int32_t start = 0, end = 0, last = 0;
    getTextRange(start, end, last, nullptr, nullptr);
    // The character style in force at the cell's start covers the whole cell text, then the
    // paragraph style goes on.
    const UID charStyle = textModel->GetContent().CharAt(start).style;
    // Applied before the paragraph style is looked up, so it takes effect even when the name turns
    // out to be unknown.
    if (charStyle != kInvalidUID) {
        InterfacePtr<ICommand> applyChar(textModelCmds->ApplyStyleCmd(start, end - start, charStyle, false, false));
        if (DTP_ASSERT(applyChar)) inVORNLogicUtils::processCommand(applyChar.get());
    }
    const UID style = inVORNCompatUtils::getParaStyleUID(styles.get(), name);
    // An unknown style name leaves the paragraph style as it is.
    if (style == kInvalidUID) return;
    InterfacePtr<ICommand> apply(textModelCmds->ApplyStyleCmd(start, end - start, style, true, false));
    if (DTP_ASSERT(apply)) inVORNLogicUtils::processCommand(apply.get());
}

// Fills a text cell according to how its origins cover the content. No origin means plain tagged
// text, and one origin that ends early means a referenced part followed by plain text. One origin
// reaching the end, or several origins, means the whole text under a single reference. With 12
// characters of content, an fEndPos of 5 takes the second way and an fEndPos of 12 the third.
void inVORNPageItemTextTableCellHelper::setContent(const dtpTable::Cell& cell, const dtpRef& reference) {
    const std::vector<dtpTable::ContentItem>& origins = cell.fContentItems;
    const std::u16string& content = cell.fContent;
    int32_t start = 0, end = 0, last = 0;
    if (origins.empty()) {
        getTextRange(start, end, last, nullptr, nullptr);
        importTaggedText(content, last, false);
    } else if (origins.size() == 1 && origins.front().fEndPos < static_cast<int32_t>(content.size())) {
        int32_t position = 0;
        // position has to come back as the place in content where the referenced part ended,
        // because the plain remainder is cut from there.
        importCellSegment(origins.front(), content, position, reference);
        // Asked again, since the import above has moved the end of the cell's text.
        getTextRange(start, end, last, nullptr, nullptr);
        // A negative position would turn into a huge size_t, hence the lower bound of 0; one
        // beyond the content's length would make substr throw.
        importTaggedText(content.substr(static_cast<size_t>(std::max(0, position))), last, false);
    } else if (origins.size() == 1) {
        replaceCellText(origins.front(), content, reference);
    } else {
        // Several origins: the whole content under one reference without object or attribute.
        dtpTable::ContentItem whole;
        whole.fStartPos = origins.front().fStartPos;
        whole.fEndPos = origins.front().fEndPos;
        replaceCellText(whole, content, reference);
    }
}

// Fills a newly made cell. The order matters: the table is tagged first, and nothing else happens
// when that fails; the span is merged before strokes and look, which need its area; the paragraph
// style goes on before the text; fill, rotation, justification and writing direction follow last
// in one command.
void inVORNPageItemTextTableCellHelper::setTableCellData(const dtpTable::Cell& cell, const dtpRef& reference,
                                                         const dtpTable& table, dtpPageItemTableHelper& tableHelper) {
    if (!tagTable(reference)) return;
    if (!DTP_ASSERT(data()) || !DTP_ASSERT(anchorCell())) return;
    const TableArea area = mergeSpan(cell);
    setTableCellStroke(cell, area, table);
    setParagraphStyle(cell.fTextStyle);
    // Collects the settings the server cell really names; hasLook prevents a command that would
    // change nothing.
    TableCellChange look;
    bool hasLook = false;
    if (!cell.fBackgroundColor.empty()) {
        // An unknown fill colour leaves the cell's fill alone, unlike an unknown stroke colour,
        // which takes the default swatch.
        if (hasSwatch(fTable.GetDataBase(), cell.fBackgroundColor)) {
            look.fill = cell.fBackgroundColor;
            hasLook = true;
        } else if (firstReport(reportedFills(), cell.fBackgroundColor)) {
            DTP_ERROR_MESSAGE("Color not found %ls", cell.fBackgroundColor.c_str());
        }
    }
    if (cell.fRotation != 0) look.rotation = cell.fRotation, hasLook = true;
    if (cell.fVJust != kNoVerticalJustification) look.verticalJustification = cell.fVJust, hasLook = true;
    if (cell.fStoryDirection == kVerticalStory) look.verticalWriting = true, hasLook = true;
    setCellOrigins(cell);
    // A true hasContent sends the cell down the image path, with the spans as clipped by
    // mergeSpan; otherwise its text is set from fContent.
    if (cell.hasContent())
        setAssetCell(table, cell, area.endColumn - area.firstColumn, area.endRow - area.firstRow, reference,
                     tableHelper);
    else
        setContent(cell, reference);
    if (hasLook) applyCells(area, look, "Error apply attributes to cells %d\n");
}

// Brings an existing cell up to date without touching its span, strokes or look. Image cells go to
// updateAssetCell. Text is replaced only when it is forced or differs from the server's; otherwise
// at most the stored reference is refreshed.
void inVORNPageItemTextTableCellHelper::updateTableCell(const dtpTable::Cell& cell, const dtpRef& reference,
                                                        const dtpTable& table, dtpPageItemTableHelper& tableHelper,
                                                        const dtpUpdateOptions& options) {
    if (!DTP_ASSERT(anchorCell())) return;
    if (cell.hasContent()) {
        updateAssetCell(cell, reference, table, tableHelper, options);
        return;
    }
    int32_t start = 0, end = 0, last = 0;
    getTextRange(start, end, last, nullptr, nullptr);
    const std::u16string& content = cell.fContent;
    // Works on the range read above, which is out of date once the text has been replaced, so it
    // may run only once per call; each path below keeps to that.
    auto replace = [&](const dtpTable::ContentItem& origin) {
        deleteText(start, last);
        replaceCellText(origin, content, reference);
        dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kText);
    };
    if (cell.fHasReferences) {
        setCellOrigins(cell);
        // A cell without content items gets an empty origin, which the test below treats like a
        // label.
        const dtpTable::ContentItem origin = cell.fContentItems.empty() ? dtpTable::ContentItem() : cell.fContentItems.front();
        const dtpXMLElement shown = getFrameTextRef();
        // A server cell without a reference (a label) was placed as plain text, with no placed
        // value: its text is what it shows, and an unchanged one stays as placed.
        if (!shown.hasAttribute(dtpTextRef::kPlacedValue) && origin.fObject.isEmpty() && origin.fAttribID.isEmpty()) {
            // dontUpdateValue outweighs forced: with both set, the label keeps its text.
            if (!options.dontUpdateValue && (options.forced || getText(start, last, false) != content)) replace(origin);
            return;
        }
        const std::u16string placed = shown.getAttribute(dtpTextRef::kPlacedValue);
        // Compares the server's value with the value recorded at placement, not with the visible
        // text. If "12.5" was placed and someone typed "13" over it, the cell stays while the
        // server still says "12.5" and is replaced once it says "14". Under dontUpdateValue the
        // recorded value is handed on, so the reference does not claim a value the cell never
        // received.
        if (!options.dontUpdateValue && (options.forced || placed != content))
            replace(origin);
        else
            updateCellReference(origin, options.dontUpdateValue ? placed : content, reference);
        return;
    }
    // Without cell-level references the single content item is the only link to the server, so any
    // other number is reported and the cell is left alone.
    if (cell.fContentItems.size() != 1) {
        DTP_ERROR_MESSAGE("inVORNPageItemTextTableCellHelper::updateTableCell - each cell should have 1 reference");
        return;
    }
    const dtpTable::ContentItem& origin = cell.fContentItems.front();
    bool changed = false;
    if (origin.fAttribID.isEmpty()) {
        // Without an attribute, the visible text itself is compared with the server's.
        changed = options.forced || getText(start, last, false) != content;
    } else {
        // A cell whose content runs on past its origin, such as 12 characters with an fEndPos of
        // 5, is left as it is.
        if (origin.fEndPos < static_cast<int32_t>(content.size())) return;
        changed = options.forced || getFrameTextRef().getAttribute(dtpTextRef::kPlacedValue) != content;
    }
    // A replacement already passes the origin and reference along, so the separate refresh is
    // needed only when the text stays but the version has changed.
    if (changed)
        replace(origin);
    else if (options.versionChange != 0)
        updateCellReference(origin, content, reference);
}
