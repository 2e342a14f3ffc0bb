// The plan widget on the stand-in: the page and cells it draws (read from its display list and from
// the picture the list replays into), cells that cannot show their lines, the tips, the mouse's
// selection and the fallback without a plan.
#include "PubViewWidgetTest.h"

#include "EventDispatch.h"
#include "GraphicsPort.h"
#include "IEvent.h"
#include "IEventHandler.h"
#include "ITip.h"
#include "IinVORNPlannedPageData.h"
#include "InterfacePtr.h"
#include "VirtualKey.h"
#include "dtpObjectDetail.h"
#include "dtpRect.h"
#include "dtpVORNPlannedPageData.h"
#include "inVORNUIPublicationViewID.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <set>
#include <cmath>

namespace {

// Makes one row of a plan. A cell with several lines is given as several rows of the same id and
// bounds, so the number of rows can exceed the number of cells.
dtpPagePlan::Cell textCell(const char16_t* id, const dtpRect& bounds, const char16_t* text, int32_t kind = 1) {
    dtpPagePlan::Cell cell;
    cell.cellID = id;
    cell.left = bounds.left, cell.top = bounds.top, cell.right = bounds.right, cell.bottom = bounds.bottom;
    cell.kind = kind;
    cell.text = text;
    return cell;
}

// A 210 by 297 page: A (a text cell, one line), B (a note), C (three lines in a strip of 20).
dtpObjectDetail plannedPage() {
    // No page size is set on the plan, so the 210 by 297 comes from the default for a zero size.
    // The five rows make three cells: A is index 0, B is 1 and C, its three rows folded together,
    // is 2.
    dtpObjectDetail detail;
    detail.objectRef = dtpVORNObjectRef::Factory::createPlannedPageRef(u"PP-T");
    detail.pagePlan.cells = {textCell(u"A", {10, 10, 100, 80}, u"Alpha"), textCell(u"B", {10, 100, 100, 150}, u"Note", 2),
                             textCell(u"C", {120, 10, 200, 30}, u"One"), textCell(u"C", {120, 10, 200, 30}, u"Two"),
                             textCell(u"C", {120, 10, 200, 30}, u"Three")};
    return detail;
}

// The rectangles filled right after the colour was set.
std::vector<std::vector<double>> filledIn(const std::vector<DisplayItem>& items, const std::vector<double>& rgb) {
    // Looks for three neighbouring items, colour, rectangle, fill, and compares the colour
    // exactly. A rectangle whose colour was set earlier, with another item in between, is not
    // found. Adding 2 to i rather than subtracting it from the size keeps an empty list from
    // wrapping the unsigned bound.
    std::vector<std::vector<double>> found;
    for (size_t i = 0; i + 2 < items.size(); ++i)
        if (items[i].op == DisplayItem::kSetRGB && items[i].values == rgb && items[i + 1].op == DisplayItem::kRectangle &&
            items[i + 2].op == DisplayItem::kFill)
            found.push_back(items[i + 1].values);
    return found;
}
size_t countOf(const std::vector<DisplayItem>& items, DisplayItem::Op op) {
    return PubViewWidgetTest::itemsOf(items, op).size();
}

// Each test sets a plan through the data interface of the widget, then draws, clicks or asks for a
// tip, and checks the display list or the selection in the same data.
class PlannedPageView : public PubViewWidgetTest {
protected:
    void SetUp() override {
        makeWidget(kinVORNPlannedPageWidgetBoss, WidgetKind::kPanel);
        pageData = InterfacePtr<IinVORNPlannedPageData>(widget, IID_IINVORNPLANNEDPAGEDATA);
        ASSERT_TRUE(pageData);
    }
    void TearDown() override {
        // Released first, because the base's TearDown destroys the application that made the
        // widget.
        pageData = {};
        PubViewWidgetTest::TearDown();
    }
    // The point is in the view's coordinates, as getCellRect gives them, and is converted to the
    // window's for the event. Just the button's release is sent, and the handler must report it
    // handled even where no cell lies.
    void click(const PMPoint& at, int16_t modifiers = 0) {
        InterfacePtr<IEventHandler> handler(widget, IID_IEVENTHANDLER);
        HostEvent up(IEvent::kLButtonUp, EventDispatch::ViewToWindow(widget, at), 1, {}, modifiers);
        EXPECT_TRUE(handler->LButtonUp(&up));
    }
    // The selection holds cell indices, not cell ids or row numbers.
    std::set<int32_t> selected() const { return pageData->getPlannedPageData().getSelectedItems(); }

    InterfacePtr<IinVORNPlannedPageData> pageData;
};

const std::vector<double> kKind1{0.745, 0.824, 0.922}, kKind4{0.95, 0.95, 0.05}, kRed{1, 0, 0};

TEST_F(PlannedPageView, APageOfZeroSizeIsA4AndTheViewCentresItAtScaleOne) {
    pageData->setPlan(plannedPage());
    // The view is 10 wider and 10 higher than the page, so half of that, 5, is left on each side.
    // Cell A at (10, 10, 100, 80) therefore lands at (15, 15, 105, 85).
    EXPECT_EQ(pageData->getPageRect({220, 307}), (PMRect{5, 5, 215, 302}));
    EXPECT_EQ(pageData->getCellRect(0, {220, 307}), (PMRect{15, 15, 105, 85}));
    // Index 3 is already past the end, although the plan has five rows; an index out of range
    // gives an empty rectangle.
    EXPECT_EQ(pageData->getCellRect(3, {220, 307}), PMRect{});
    EXPECT_EQ(pageData->getCellRect(-1, {220, 307}), PMRect{});
}

TEST_F(PlannedPageView, CellsAreFilledByKindInsetByTheirSelectionAndMarkedWhenTheyDiffer) {
    pageData->setPlan(plannedPage());
    // A reference into the widget's own data, so the compare plan and the selection set below
    // reach the next draw.
    dtpVORNPlannedPageData& model = pageData->getPlannedPageData();
    // The compare plan holds A as it is: B and C differ.
    dtpPagePlan compare;
    compare.cells = {textCell(u"A", {10, 10, 100, 80}, u"Alpha")};
    // The compare plan is keyed by the object id of the plan shown, PP-T.
    model.setComparePlans({{u"PP-T", compare}});
    model.selectOnly(0);
    const std::vector<DisplayItem> items = draw();

    // A selected (inset 1) and C, its three lines text cells too (inset 2).
    EXPECT_EQ(filledIn(items, kKind1), (std::vector<std::vector<double>>{{16, 16, 104, 84}, {127, 17, 203, 33}}));
    // B, of kind 2, lies at (15, 105, 105, 155) in the view before its inset.
    EXPECT_EQ(filledIn(items, kKind4), (std::vector<std::vector<double>>{{17, 107, 103, 153}}));  // inset 2
    // The raster setting around the cells, given back after them.
    const std::vector<DisplayItem> raster = itemsOf(items, DisplayItem::kRasterSetting);
    ASSERT_EQ(raster.size(), 2u);
    EXPECT_EQ(raster[0].values, std::vector<double>{1});
    EXPECT_EQ(raster[1].values, std::vector<double>{0});
    // Two cells differ: three lines each, at width 1.5.
    EXPECT_EQ(countOf(items, DisplayItem::kMoveTo), 6u);
    EXPECT_EQ(countOf(items, DisplayItem::kLineTo), 6u);
    const std::vector<DisplayItem> widths = itemsOf(items, DisplayItem::kSetLineWidth);
    EXPECT_TRUE(std::all_of(widths.begin(), widths.end(), [](const DisplayItem& w) { return w.values[0] == 1.5; }));
    EXPECT_EQ(widths.size(), 2u);
    // B's mark: the diagonal first.
    const std::vector<DisplayItem> moves = itemsOf(items, DisplayItem::kMoveTo);
    // The mark is measured on the inset rectangle, 103 - 17 = 86 wide and 153 - 107 = 46 high. It
    // starts a fifth of each from the top right corner, at (85.8, 116.2). B comes before C in the
    // plan, so its mark holds the first move.
    EXPECT_NEAR(moves[0].values[0], 103 - 86.0 / 5, 1e-9);
    EXPECT_NEAR(moves[0].values[1], 107 + 46.0 / 5, 1e-9);
}

TEST_F(PlannedPageView, ACellWhoseLinesDoNotFitShowsTheirCountAndItsTipListsThemAll) {
    pageData->setPlan(plannedPage());
    const std::vector<DisplayItem> items = draw();
    std::vector<std::u16string> shown;
    for (const DisplayItem& text : itemsOf(items, DisplayItem::kShowText)) shown.push_back(text.text);
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"Alpha", u"Note", u"3 products"}));
    const std::vector<DisplayItem> texts = itemsOf(items, DisplayItem::kShowText);
    EXPECT_EQ(texts[0].values, (std::vector<double>{20, 29}));  // line from (15 + 5, 15 + 5), baseline at its ascent

    InterfacePtr<ITip> tip(widget, IID_ITIP);
    ASSERT_TRUE(tip);
    // The tip lists the lines sorted, not in the plan's order of One, Two, Three.
    EXPECT_EQ(tip->GetTipText({160, 25}).GetText(), u"One\nThree\nTwo");
    EXPECT_EQ(tip->GetTipText({60, 50}).GetText(), u"Alpha");
    // The page starts at 5, so (2, 2) lies outside it and has no tip.
    EXPECT_EQ(tip->GetTipText({2, 2}).GetText(), u"");
}

TEST_F(PlannedPageView, ALongLineIsShortenedWithAnEllipsis) {
    dtpObjectDetail detail = plannedPage();
    // The cell is 30 wide, too narrow for the 20 characters of the text.
    detail.pagePlan.cells = {textCell(u"A", {10, 10, 40, 80}, u"Hexagon head bolt M8")};
    pageData->setPlan(detail);
    const std::vector<DisplayItem> texts = itemsOf(draw(), DisplayItem::kShowText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text.back(), u'\u2026');
    // The ellipsis counts as a character, so fewer than 20 means that at least two of the original
    // ones were dropped.
    EXPECT_LT(texts[0].text.size(), 20u);
}

TEST_F(PlannedPageView, ReplayedTheCellsAreTheirKindsColour) {
    pageData->setPlan(plannedPage());
    const std::vector<DisplayItem> items = draw();
    // The surface has the widget's size, so a view coordinate is also a pixel coordinate.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 220, 307);
    cairo_t* cairo = cairo_create(surface);
    GraphicsPort::Replay(items, cairo);
    // Cairo may still hold pending drawing; the pixels may be read directly only after a flush.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto pixel = [&](int x, int y) {
        // RGB24 keeps each pixel in a native 32-bit word with red in bits 16 to 23, so reading the
        // whole word works in either byte order. Rows are stepped by the stride, which may be
        // longer than the width times 4.
        const uint32_t v = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        return std::vector<int>{int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)};
    };
    // Inside A but well below its line of text, whose baseline is at 29, so the fill alone is
    // read.
    const std::vector<int> centre = pixel(60, 60);
    // kKind1 scaled to 255: 0.745 gives 189.98, 0.824 gives 210.12 and 0.922 gives 235.11. The
    // tolerance of 1 allows for rounding.
    const std::vector<int> expected{190, 210, 235};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(centre[size_t(i)], expected[size_t(i)], 1) << i;
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

TEST_F(PlannedPageView, AClickSelectsTheCellUnderItShiftTogglesAndOutsideChangesNothing) {
    pageData->setPlan(plannedPage());
    click({60, 50});
    EXPECT_EQ(selected(), (std::set<int32_t>{0}));
    click({60, 130}, kModifierShift);
    EXPECT_EQ(selected(), (std::set<int32_t>{0, 1}));
    // A miss keeps the selection with or without shift; it does not clear it.
    click({2, 2});
    click({2, 2}, kModifierShift);
    EXPECT_EQ(selected(), (std::set<int32_t>{0, 1}));
    // Without shift the cell replaces both selected ones; with shift, the second click on it takes
    // it out again.
    click({160, 20});
    EXPECT_EQ(selected(), (std::set<int32_t>{2}));
    click({160, 20}, kModifierShift);
    EXPECT_TRUE(selected().empty());
}

TEST_F(PlannedPageView, OverlappingCellsTheLaterWinsTheClick) {
    dtpObjectDetail detail = plannedPage();
    // In the view A ends at (105, 85) and B starts at (55, 55), so (70, 70) lies in both. The
    // click and the tip must agree on B.
    detail.pagePlan.cells = {textCell(u"A", {10, 10, 100, 80}, u"a"), textCell(u"B", {50, 50, 150, 150}, u"b")};
    pageData->setPlan(detail);
    click({70, 70});
    EXPECT_EQ(selected(), (std::set<int32_t>{1}));
    // The list is not needed here; the draw comes before the tip, as in the other tests that read
    // one.
    draw();
    InterfacePtr<ITip> tip(widget, IID_ITIP);
    EXPECT_EQ(tip->GetTipText({70, 70}).GetText(), u"b");
}

TEST_F(PlannedPageView, ACellWithoutLinesDrawsNoTextAndHasNoTip) {
    dtpObjectDetail detail = plannedPage();
    detail.pagePlan.cells = {textCell(u"A", {10, 10, 100, 80}, u"")};
    pageData->setPlan(detail);
    EXPECT_EQ(countOf(draw(), DisplayItem::kShowText), 0u);
    EXPECT_EQ(InterfacePtr<ITip>(widget, IID_ITIP)->GetTipText({60, 50}).GetText(), u"");
}

TEST_F(PlannedPageView, WithoutAPlanTheFallbackPictureIsCentredElseTheRedDiagonal) {
    std::vector<DisplayItem> items = draw();
    ASSERT_EQ(countOf(items, DisplayItem::kPixels), 1u);
    // The raster setting belongs to drawing cells, so the fallback must leave it alone.
    EXPECT_EQ(countOf(items, DisplayItem::kRasterSetting), 0u);
    EXPECT_EQ(itemsOf(items, DisplayItem::kPixels)[0].values[0], 16);

    // The host hands out this vector by reference, so the removal is seen at the next lookup. The
    // cache is cleared as well, or the picture from the first draw could be used again.
    std::erase_if(host.images, [](const dtpUIDBFacade::NamedImage& image) { return image.name == u"noimage.gif"; });
    getUIDBFacade().clearCache();
    items = draw();
    EXPECT_EQ(countOf(items, DisplayItem::kPixels), 0u);
    ASSERT_EQ(countOf(items, DisplayItem::kMoveTo), 1u);
    // From the bottom left to the top right, 2 in from the edges of the 220 by 307 view: 307 - 2 =
    // 305 and 220 - 2 = 218.
    EXPECT_EQ(itemsOf(items, DisplayItem::kMoveTo)[0].values, (std::vector<double>{2, 305}));
    EXPECT_EQ(itemsOf(items, DisplayItem::kLineTo)[0].values, (std::vector<double>{218, 2}));
    EXPECT_EQ(itemsOf(items, DisplayItem::kSetRGB).back().values, kRed);
}

}  // namespace
