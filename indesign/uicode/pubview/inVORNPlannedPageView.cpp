// The plan widget's drawing: page, cells, their marks, lines and tips.
#include "inVORNPlannedPageView.h"

#include "HostSession.h"
#include "IGraphicsPort.h"
#include "IInterfaceColors.h"
#include "IInterfaceFonts.h"
#include "IRasterPort.h"
#include "IinVORNPlannedPageData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "StringUtils.h"
#include "dtpLog.h"
#include "dtpPublicationViewGeometry.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNPlannedPageData.h"
#include "inVORNViewDrawing.h"
#include "inVORNUIPublicationViewID.h"

#include <string>

namespace {

namespace geo = dtpPublicationViewGeometry;

// Paints the planned page from the model in the page data. Draw clears the old tips, fills the
// background and, with a plan, outlines the page and calls drawCell in index order, so later cells
// cover earlier ones. drawCell gets fill, mark and line positions from the geometry functions and
// leaves a tip in the page data for the mouse to find later. Its rectangles come from getCellRect,
// as do those of the mouse handling, so a click meets the cell that is seen.
void setColour(IGraphicsPort* port, const RealAGMColor& colour) { port->setrgbcolor(colour.red, colour.green, colour.blue); }

PMRect inset(const PMRect& r, double by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// One cell: its outline when selected, its fill, the differs mark, its lines; its tip.
void drawCell(IGraphicsPort* port, IinVORNPlannedPageData* pageData, int32_t m, const PMPoint& size,
              const RealAGMColor& textColour, const InterfaceFont& font) {
    const dtpVORNPlannedPageData& model = pageData->getPlannedPageData();
    PMRect r = pageData->getCellRect(m, size);
    // The full rectangle is kept for the clip and the line layout, because r shrinks to the filled
    // part below.
    const PMRect cell = r;
    port->gsave();
    setColour(port, textColour);
    // The fill lies 1 inside the outline of a selected cell and 2 inside an unselected one: a cell
    // from 10 to 50 is filled from 11 to 49 or from 12 to 48.
    if (model.isSelected(m)) {
        port->rectangle(r);
        port->stroke();
        r = inset(r, 1);
    } else {
        r = inset(r, 2);
    }
    const geo::RGB fill = geo::cellFill(model.getItemKind(m), model.isNotInCompareVariant(m));
    port->setrgbcolor(fill.red, fill.green, fill.blue);
    port->rectangle(r);
    port->fill();
    // The clip is taken from the cell and not from r, so mark and lines are cut at the same place
    // whether the cell is selected or not. The restore at the end lifts it; otherwise the next
    // cell would be clipped to this one.
    port->rectangle(inset(cell, 2));
    port->clip();
    if (model.differs(m)) {
        setColour(port, textColour);
        port->setlinewidth(inVORNPlannedPageView::kDiffersLineWidth);
        for (const geo::Line& line : geo::differsMark(inVORNViewDrawing::toRect(r))) {
            port->moveto(line.x1, line.y1);
            port->lineto(line.x2, line.y2);
            port->stroke();
        }
    }
    const int32_t count = model.getDescriptionCount(m);
    // Any fraction is dropped from each metric before the sum: 9.6, 2.7 and 1.5 make 12, not 13.
    const int32_t lineHeight = int16_t(font.ascent) + int16_t(font.descent) + int16_t(font.leading);
    const geo::CellLines lines =
        geo::cellLines(inVORNViewDrawing::toRect(cell), inVORNViewDrawing::toRect(r), count, lineHeight);
    setColour(port, textColour);
    for (const geo::CellLine& line : lines.shown) {
        PMString text(model.getDescription(m, line.index), false);
        // When the lines do not all fit, the count and a translated word replace the cell's own
        // text: 12 lines show as 12 followed by that word.
        if (!lines.allFit) {
            text = PMString(inVORNPlannedPageView::kProductsKey).Translated();
            text.SetString(dtpVORNStringUtils::toString(count, false) + u" " + text.GetText());
        }
        // The text is shortened to the line's width first, then placed by its baseline, hence the
        // ascent added to the top.
        StringUtils::PMEllipsizeString(text, font, line.rect.right - line.rect.left);
        StringUtils::PMDrawString(*port, font, text, line.rect.left, line.rect.top + font.ascent);
    }
    port->grestore();
    std::u16string tip;
    // The tip is built from the model's full lines, not from the shortened text. A break precedes
    // every line but the first, so three lines have two breaks.
    for (int32_t i = 0; i < count; ++i) tip += (i ? u"\n" : u"") + model.getDescription(m, i);
    // The tip covers r, the filled part, and not the rim around it.
    pageData->addTip(r, PMString(tip, false));
}

}  // namespace

void inVORNPlannedPageView::Draw(IPMUnknown* viewPort, SysRgn updateRgn) {
    AGMGraphicsContextWith gc(viewPort, this, updateRgn);
    InterfacePtr<IGraphicsPort> grPort(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
    if (!DTP_ASSERT(grPort)) return;
    InterfacePtr<IInterfaceColors> colors(GetExecutionContextSession(), IID_IINTERFACECOLORS);
    if (!DTP_ASSERT(colors)) return;
    InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IID_IINTERFACEFONTS);
    if (!DTP_ASSERT(fonts)) return;
    InterfacePtr<IinVORNPlannedPageData> pageData(this, IID_IINVORNPLANNEDPAGEDATA);
    if (!DTP_ASSERT(pageData)) return;

    // Cleared before the plan is looked at, so that a view without a plan does not answer with
    // tips of cells no longer drawn.
    pageData->clearTips();
    const PMRect frame{0, 0, GetFrame().Width(), GetFrame().Height()};
    const PMPoint size{frame.Width(), frame.Height()};
    grPort->gsave();
    RealAGMColor background, page, text;
    colors->GetRealRGBForColor(kBackgroundColour, background);
    colors->GetRealRGBForColor(kPageColour, page);
    colors->GetRealRGBForColor(kTextColour, text);
    inVORNViewDrawing::fill(grPort.get(), frame, background);
    const dtpVORNPlannedPageData& model = pageData->getPlannedPageData();
    if (model.hasPlannedPageDetail()) {
        const PMRect pageRect = pageData->getPageRect(size);
        inVORNViewDrawing::fill(grPort.get(), pageRect, page);
        setColour(grPort.get(), text);
        grPort->rectangle(pageRect);
        grPort->stroke();
        InterfacePtr<IRasterPort> rport(gc.GetViewPortBoss(), IID_IRASTERPORT);
        const InterfaceFont* font = fonts->GetInterfaceFont(IInterfaceFonts::kPaletteFont);
        // Without raster port or font the page outline stays, but no cell is drawn and no tip is
        // added.
        if (DTP_ASSERT(rport) && DTP_ASSERT(font)) {
            int32_t setting = kCellRasterSetting;
            // The swap leaves the port's former setting in the variable, and the second swap after
            // the loop puts it back. The variable must not be changed in between.
            rport->SwapRasterSetting(setting);
            for (int32_t m = 0; m < model.getItemCount(); ++m) drawCell(grPort.get(), pageData.get(), m, size, text, *font);
            rport->SwapRasterSetting(setting);
        }
    } else {
        inVORNViewDrawing::drawNoImage(grPort.get(), frame, background);
    }
    grPort->grestore();
}

CREATE_PMINTERFACE(inVORNPlannedPageView, kinVORNPlannedPageViewImpl);
