// Drawing page items, their text and their adornments into a graphics port.
#include "PageDrawing.h"

#include "Boss.h"
#include "IAdornmentShape.h"
#include "IFrameList.h"
#include "IFrameListComposer.h"
#include "IGeometry.h"
#include "Graphics.h"
#include "HostIDs.h"
#include "HostSession.h"
#include "IDocumentLayer.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "IPageItemUtils.h"
#include "IPageList.h"
#include "ILinkManager.h"
#include "ITableModel.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "StoryText.h"
#include "TextFrames.h"
#include "TransformUtils.h"

#include <algorithm>

namespace {

// What an automatic page number shows in the frame: the number of the page it stands on, with the
// section prefix; nothing off the pages (on the pasteboard, on a master).
std::u16string pageNumberOf(IDataBase* db, UID frame) {
    Utils<IPageItemUtils> utils;
    const UID page = utils ? utils->GetOwnerPageUID(UIDRef(db, frame)) : kInvalidUID;
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    if (page == kInvalidUID || !pages || pages->GetPageIndex(page) < 0) return {};
    return pages->GetPageString(page, true).GetText();
}

// One run of composed text with its first character's baseline at (x, y): the glyphs the composer
// placed, and an automatic page number's digits where its character stands.
void showRun(IDataBase* db, UID frame, const ITextModel* model, const GlyphRun& run, double x, double y, GraphicsPort& port) {
    const FontFace& face = run.face ? *run.face : TextFonts::Find(TextFonts::kDefaultFamily, u"Regular");
    const std::u16string& story = model->GetContent().Text();
    std::u16string text, number;  // the text shown, for the display list's readers
    text.reserve(static_cast<size_t>(std::max(run.length, 0)));
    // The run's own glyphs are used as they are; only page numbers add glyphs of their own.
    std::vector<PlacedGlyph> numberGlyphs;
    double charX = 0;
    for (int32_t k = 0; k < run.length && static_cast<size_t>(run.start + k) < story.size(); ++k) {
        const char16_t c = story[static_cast<size_t>(run.start + k)];
        if (c == TextChars::kPageNumber) {
            if (number.empty()) number = pageNumberOf(db, frame);
            for (PlacedGlyph glyph : TextFonts::Shape(face, number)->Placed(face.Scale(run.pointSize))) {
                glyph.x += charX;
                numberGlyphs.push_back(glyph);
            }
            text += number;
        } else if (c >= 0x20 && c != TextChars::kMarker && c != TextChars::kAnchor && c != TextChars::kCellEnd) {
            text += c;  // line ends, tabs, markers and cell ends take no ink
        }
        if (static_cast<size_t>(k) < run.widths.size()) charX += run.widths[static_cast<size_t>(k)];
    }
    if (text.empty() || (run.glyphs.empty() && numberGlyphs.empty())) return;
    port.selectfont(face, run.pointSize);
    if (numberGlyphs.empty()) {
        port.show(x, y, std::move(text), run.glyphs);
        return;
    }
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(run.glyphs.size() + numberGlyphs.size());
    glyphs.insert(glyphs.end(), run.glyphs.begin(), run.glyphs.end());
    glyphs.insert(glyphs.end(), numberGlyphs.begin(), numberGlyphs.end());
    port.show(x, y, std::move(text), glyphs);
}

// A thin black outline: a frame's edge, a table cell's.
void strokeEdge(const PMRect& edge, GraphicsPort& port) {
    port.gsave();
    port.setgray(0);
    port.setlinewidth(PageDrawing::kFrameEdgeWidth);
    port.rectangle(edge);
    port.stroke();
    port.grestore();
}

// Where a table's cells and their texts stand in the frame.
struct TableInFrame {
    IDataBase* db;
    UID frame;
    IFrameListComposer* composer;
    const ITextModel* model;
    PMPoint offset;  // from the text frame's inner coordinates to the pasteboard
    const TableComposition& table;
    const TableData& data;
};

// Anchor cell k over the part's shown rows [first, end), consecutive rows it covers: its edge, and
// the lines of its text that fit inside its insets when the part shows the cell's first row.
void drawCell(const TableInFrame& t, const TablePart& part, size_t k, size_t first, size_t end, GraphicsPort& port) {
    const TableCell& cell = t.data.Cells()[k];
    const std::vector<double>& widths = t.data.ColumnWidths();
    double left = part.gridLeft;
    for (int32_t c = 0; c < cell.column; ++c) left += widths[static_cast<size_t>(c)];
    double right = left;
    for (int32_t c = cell.column; c < cell.column + cell.columnSpan; ++c) right += widths[static_cast<size_t>(c)];
    const double bottom = part.rowTops[end - 1] + t.table.rowHeights[static_cast<size_t>(part.rows[end - 1])];
    const PMRect edge{left + t.offset.x, part.rowTops[first] + t.offset.y, right + t.offset.x, bottom + t.offset.y};
    strokeEdge(edge, port);
    if (part.rows[first] != cell.row) return;
    const PMRect& insets = cell.attributes.insets;
    const double textTop = edge.top + t.table.cellTextOffsets[k];
    for (const ComposedLine& line : t.composer->ComposeCellText(t.table.table, k)) {
        if (textTop + line.Bottom() > edge.bottom - insets.bottom + TextComposer::kFitTolerance) break;
        for (const GlyphRun& run : line.runs)
            showRun(t.db, t.frame, t.model, run, edge.left + insets.left + run.x, textTop + line.baseline, port);
    }
}

// The parts of the story's tables that stand in the frame, cell by cell.
void drawTables(IDataBase* db, UID frame, UID columnsOf, IFrameListComposer* composer, const ITextModel* model,
                const PMPoint& offset, GraphicsPort& port) {
    for (const TableComposition& table : composer->GetComposition().tables) {
        InterfacePtr<ITableModel> tableModel(db, table.table, IID_ITABLEMODEL);
        if (!tableModel || tableModel->GetData().Cells().size() != table.cellTextOffsets.size()) continue;
        const TableInFrame t{db, frame, composer, model, offset, table, tableModel->GetData()};
        for (const TablePart& part : table.parts) {
            if (part.frame != columnsOf) continue;
            const std::vector<int32_t>& rows = part.rows;
            for (size_t k = 0; k < t.data.Cells().size(); ++k) {
                const TableCell& cell = t.data.Cells()[k];
                // A merged cell shows as one rectangle per run of consecutive rows of it the part
                // shows (a header row repeated above a continued cell breaks the run).
                for (size_t first = 0; first < rows.size();) {
                    if (!cell.Covers(rows[first], cell.column)) {
                        ++first;
                        continue;
                    }
                    size_t end = first + 1;
                    while (end < rows.size() && rows[end] == rows[end - 1] + 1 && cell.Covers(rows[end], cell.column)) ++end;
                    drawCell(t, part, k, first, end, port);
                    first = end;
                }
            }
        }
    }
}

void drawText(IDataBase* db, UID frame, GraphicsPort& port) {
    const UID story = TextFrames::GetStory(db, frame);
    InterfacePtr<IFrameListComposer> composer(db, story, IID_IFRAMELISTCOMPOSER);
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    if (!composer || !model) return;
    const UID columnsOf = TextFrames::GetTextFrame(db, frame);
    // Lines lie in the text frame's inner coordinates; the port draws on the pasteboard.
    const PMPoint offset = InnerToPasteboardOffset(InterfacePtr<IGeometry>(db, columnsOf, IID_IGEOMETRY).get());
    for (const ComposedColumn& column : composer->GetComposition().columns) {
        if (column.frame != columnsOf) continue;
        for (const ComposedLine& line : column.lines)
            for (const GlyphRun& run : line.runs) showRun(db, frame, model.get(), run, run.x + offset.x, line.baseline + offset.y, port);
    }
    drawTables(db, frame, columnsOf, composer.get(), model.get(), offset, port);
}

void drawAdornments(IDataBase* db, UID item, GraphicsPort& port, int32_t drawFlags) {
    InterfacePtr<IPageItemAdornmentList> adornments(db, item, IID_IPAGEITEMADORNMENTLIST);
    if (!adornments) return;
    GraphicsData graphics(&port);
    for (ClassID adornment : adornments->GetAdornments()) {
        InterfacePtr<IAdornmentShape> shape(static_cast<IAdornmentShape*>(CreateObject(adornment, IID_IADORNMENTSHAPE)));
        if (shape) shape->DrawAdornment(UIDRef(db, item), &graphics, drawFlags);
    }
}

// The file of a linked graphic; empty for other items.
std::u16string linkedFile(IDataBase* db, UID item) {
    InterfacePtr<ILinkManager> links(db, db->GetRootUID(), IID_ILINKMANAGER);
    const std::vector<UID> found = links ? links->QueryLinksByObjectUID(item) : std::vector<UID>();
    return found.empty() ? std::u16string() : Graphics::GetLinkFile(UIDRef(db, found.front()));
}

// What a hidden layer holds is not drawn, as on screen; what a non-printing one holds is not printed.
bool leftOut(IDataBase* db, UID item, int32_t drawFlags) {
    InterfacePtr<IItemLayer> itemLayer(db, item, IID_IITEMLAYER);
    if (!itemLayer || itemLayer->GetLayerUID() == kInvalidUID) return false;
    InterfacePtr<IDocumentLayer> layer(db, itemLayer->GetLayerUID(), IID_IDOCUMENTLAYER);
    return layer && (!layer->IsVisible() || ((drawFlags & PageDrawing::kPrintDrawFlag) && !layer->IsPrintable()));
}

void drawItem(IDataBase* db, UID item, const PMRect& area, GraphicsPort& port, int32_t drawFlags) {
    InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
    InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
    if (!geometry || !hierarchy) return;
    const PMRect bounds = PasteboardBounds(geometry.get());
    if (!bounds.Intersects(area)) return;
    if (const std::u16string file = linkedFile(db, item); !file.empty()) {
        // A graphic shows inside its frame.
        InterfacePtr<IGeometry> frame(db, hierarchy->GetParentUID(), IID_IGEOMETRY);
        const bool framed = frame && db->GetClass(hierarchy->GetParentUID()) != kSpreadBoss;
        port.image(bounds, framed ? PasteboardBounds(frame.get()) : bounds, file);
    } else if (TextFrames::GetTextFrame(db, item) != kInvalidUID) {
        drawText(db, item, port);
    } else if (db->GetClass(item) != kGroupItemBoss) {
        strokeEdge(bounds, port);
        for (int32_t i = 0; i < hierarchy->GetChildCount(); ++i) drawItem(db, hierarchy->GetChildUID(i), area, port, drawFlags);
    } else {
        for (int32_t i = 0; i < hierarchy->GetChildCount(); ++i) drawItem(db, hierarchy->GetChildUID(i), area, port, drawFlags);
    }
    if (!(drawFlags & IAdornmentShape::kSnapshotDrawFlag)) drawAdornments(db, item, port, drawFlags);
}

}  // namespace

namespace PageDrawing {

void DrawArea(IDataBase* db, UID spread, const PMRect& area, GraphicsPort& port, int32_t drawFlags) {
    InterfacePtr<IHierarchy> hierarchy(db, spread, IID_IHIERARCHY);
    for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i) {
        const UID child = hierarchy->GetChildUID(i);
        if (db->GetClass(child) != kPageBoss && !leftOut(db, child, drawFlags)) drawItem(db, child, area, port, drawFlags);
    }
}

}  // namespace PageDrawing
