// The thumbnail grid's drawing.
#include "inVORNImageSearchWidgetControlView.h"

#include "HostSession.h"
#include "IGraphicsPort.h"
#include "IInterfaceFonts.h"
#include "IWidgetParent.h"
#include "IinVORNImageSearchWidgetData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "StringUtils.h"
#include "dtpImageGridGeometry.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNNumberEditWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNScrollBarWidget.h"
#include "inVORNViewDrawing.h"
#include "inVORNUIImageSearchID.h"

#include <algorithm>

namespace {

namespace gridGeo = dtpImageGridGeometry;
using View = inVORNImageSearchWidgetControlView;

// The panel around the grid, where its size field and scroll bar are; invalid without one.
class GridPanel : public inVORNPanelControlDataAdaptor {
public:
    // Each failed step returns with the panel unset, so the object is invalid instead of half
    // built. The grid's methods make one of these per call, so no panel pointer is kept between
    // draws.
    explicit GridPanel(const IPMUnknown* view) {
        InterfacePtr<IWidgetParent> widgetParent(view, IID_IWIDGETPARENT);
        if (!DTP_ASSERT(widgetParent)) return;
        InterfacePtr<IPanelControlData> pcd(static_cast<IPanelControlData*>(widgetParent->QueryParentFor(IID_IPANELCONTROLDATA)));
        if (DTP_ASSERT(pcd)) panel_ = std::move(pcd);
    }
};

void setGridColour(IGraphicsPort* port, int32_t index) {
    const RealAGMColor colour = inVORNViewDrawing::interfaceColour(index);
    port->setrgbcolor(colour.red, colour.green, colour.blue);
}

// The record into the thumbnail's square: a picture scaled to fill it, an icon centred at its own
// size. False without a record.
bool drawThumbnail(IGraphicsPort* port, const AGMImageRecord* record, const PMRect& r, bool isPicture) {
    if (!record) return false;
    // The square is filled first because an icon smaller than it leaves a margin around itself.
    inVORNViewDrawing::fill(port, r, inVORNViewDrawing::interfaceColour(View::kBackgroundColour));
    if (!isPicture) {
        inVORNViewDrawing::drawCentred(port, r, *record);
        return true;
    }
    // The translation and scale must apply to this picture alone; without the save and restore,
    // the frame and name drawn next would be moved and scaled too.
    port->gsave();
    port->translate(r.left, r.top);
    // Width and height are scaled separately, so the record fills the square exactly: 100 pixels
    // into a 90 unit square gives a factor of 0.9.
    port->scale(r.Width() / (record->bounds.xMax - record->bounds.xMin),
                r.Height() / (record->bounds.yMax - record->bounds.yMin));
    port->image(record);
    port->grestore();
    return true;
}

// Draws one diagonal from bottom left to top right, kept 2 units inside the square. The port's
// colour and line width stay changed afterwards, so the caller sets its own before stroking the
// frame.
void drawPlaceholder(IGraphicsPort* port, const PMRect& r) {
    port->setrgbcolor(1, 0, 0);
    port->setlinewidth(View::kPlaceholderLineWidth);
    port->moveto(r.left + 2, r.bottom - 2);
    port->lineto(r.right - 2, r.top + 2);
    port->stroke();
}

void drawLabel(IGraphicsPort* port, const InterfaceFont& font, const PMRect& r, const std::u16string& name, bool selected) {
    if (selected) inVORNViewDrawing::fill(port, r, inVORNViewDrawing::interfaceColour(View::kSelectedColour));
    PMString text(name, false);
    // The text is shortened in place to the label's width, measured with the font it is drawn in;
    // the bold font of a selected item can therefore cut a name earlier.
    StringUtils::PMEllipsizeString(text, font, r.Width());
    setGridColour(port, selected ? View::kSelectedNameColour : View::kNameColour);
    // Text is positioned by its baseline, so the font's ascent is added to the top of the label.
    StringUtils::PMDrawString(*port, font, text, r.left, r.top + font.ascent);
}

}  // namespace

int32_t inVORNImageSearchWidgetControlView::getScale() const {
    GridPanel panel(this);
    inVORNNumberEditWidget size(kinVORNImageSearchSizeWidgetID);
    size.activate(panel);
    // The clamp comes before the cast because converting a double outside the int32_t range is
    // undefined. The cast drops the fraction: 90.7 gives 90.
    return int32_t(std::clamp(size.getValue(), double(INT32_MIN), double(INT32_MAX)));
}

int32_t inVORNImageSearchWidgetControlView::getScrollPos() const {
    GridPanel panel(this);
    inVORNScrollBarWidget scrollBar(kinVORNImageSearchScrollBarWidgetID);
    scrollBar.activate(panel);
    return scrollBar.getValue();
}

void inVORNImageSearchWidgetControlView::setScrollRange(int32_t minimum, int32_t maximum) {
    GridPanel panel(this);
    inVORNScrollBarWidget scrollBar(kinVORNImageSearchScrollBarWidgetID);
    scrollBar.activate(panel);
    const int32_t value = scrollBar.getValue();
    // A value out of range goes back to the minimum, not to the nearest end: at 12 with a new
    // range of 0 to 5 it becomes 0, so a shorter list starts again from its top.
    if (value < minimum || value > maximum) scrollBar.setValue(minimum);
    scrollBar.setMinimum(minimum);
    scrollBar.setMaximum(maximum);
}

// Everything is worked out afresh on each draw: the layout from the size field, the scroll range
// from the item count, then the visible cells. The rectangles recorded on the way are what
// getItemAt later searches, so hit testing matches what was last drawn.
void inVORNImageSearchWidgetControlView::Draw(IPMUnknown* viewPort, SysRgn updateRgn) {
    AGMGraphicsContextWith gc(viewPort, this, updateRgn);
    InterfacePtr<IGraphicsPort> grPort(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
    if (!DTP_ASSERT(grPort)) return;
    InterfacePtr<IinVORNImageSearchWidgetData> data(this, IID_IINVORNIMAGESEARCHWIDGETDATA);
    if (!DTP_ASSERT(data)) return;
    InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IID_IINTERFACEFONTS);
    if (!DTP_ASSERT(fonts)) return;
    const InterfaceFont* font = fonts->GetInterfaceFont(IInterfaceFonts::kPaletteFont);
    const InterfaceFont* selectedFont = fonts->GetInterfaceFont(IInterfaceFonts::kPaletteBoldFont);
    if (!DTP_ASSERT(font) || !DTP_ASSERT(selectedFont)) return;

    // Drawing uses the view's own coordinates, so the frame is moved to 0, 0 and keeps only its
    // size.
    const PMRect frame{0, 0, GetFrame().Width(), GetFrame().Height()};
    grPort->gsave();
    inVORNViewDrawing::fill(grPort.get(), frame, inVORNViewDrawing::interfaceColour(kBackgroundColour));
    const gridGeo::Grid grid = gridGeo::layout(getScale(), frame.Width(), frame.Height());
    // Without a column there is nothing to place; the graphics state is still restored to match
    // the gsave above.
    if (grid.columns < 1) {
        grPort->grestore();
        return;
    }
    const int32_t n = data->getItemCount();
    const int32_t rowsNeeded = dtpVORNUtils::asLong(gridGeo::rowsNeeded(size_t(std::max(n, 0)), grid));
    // The maximum is the number of rows that do not fit: 7 rows needed with 3 visible gives 4, and
    // a list that fits gives 0.
    setScrollRange(0, std::max(rowsNeeded - grid.visibleRows, 0));
    // The scroll position is read only after the range is set, since that may have reset it.
    // Position 2 with 4 columns starts at item 8; the product is taken in 64 bits so that it
    // cannot overflow.
    const int64_t first = int64_t(getScrollPos()) * grid.columns;
    data->clearItemRects();
    const bool showIDs = inVORNRecordAccess::getVORNAppDataHolder().SIDAN;
    const int32_t selected = data->getSelectedIndex();
    int32_t column = 0, row = 0;
    for (int64_t i = std::max<int64_t>(first, 0); i < n; ++i) {
        const gridGeo::Cell cell = gridGeo::cell(grid, column, row);
        // Only the rows that start inside the view.
        if (cell.thumbnail.top - gridGeo::kThumbnailTop > frame.bottom + 1e-8) break;
        const PMRect thumbnail = inVORNViewDrawing::toPMRect(cell.thumbnail), name = inVORNViewDrawing::toPMRect(cell.name);
        const int32_t index = int32_t(i);
        // The picture and the name are both recorded under the same index, so a click on either
        // finds the item.
        data->addItemRect(thumbnail, index);
        data->addItemRect(name, index);
        // This may decode a picture file on the spot. As only items reached by this loop are asked
        // for, pictures further down cost nothing until they are scrolled into view.
        const AGMImageRecord* preview = data->getPreview(index);
        const dtpObjectDetail detail = data->getItemDetail(index);
        const bool isSelected = index == selected;
        if (!drawThumbnail(grPort.get(), preview, thumbnail, data->hasImage(index))) drawPlaceholder(grPort.get(), thumbnail);
        // The colour is set after the thumbnail is drawn because the placeholder leaves the port
        // red.
        setGridColour(grPort.get(), isSelected ? kSelectedColour : kFrameColour);
        grPort->setlinewidth(kFrameLineWidth);
        grPort->rectangle(thumbnail);
        grPort->stroke();
        // With SIDAN set, the object ID follows the name in brackets, as in "Chair [123]".
        const std::u16string text = showIDs ? detail.name + u" [" + detail.objectRef.objectID + u"]" : detail.name;
        drawLabel(grPort.get(), isSelected ? *selectedFont : *font, name, text, isSelected);
        // Cells fill from left to right; after the last column the next item starts a new row.
        if (++column >= grid.columns) {
            column = 0;
            ++row;
        }
    }
    grPort->grestore();
}

CREATE_PMINTERFACE(inVORNImageSearchWidgetControlView, kinVORNImageSearchWidgetControlViewImpl);
