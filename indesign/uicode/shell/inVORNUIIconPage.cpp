// The images job's panel of icon views and asset previews.
#include "inVORNUIIconPage.h"

#include "HostUI.h"
#include "IControlView.h"
#include "ISysFileData.h"
#include "InterfacePtr.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNIconUtils.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUIDataFactory.h"
#include "inVORNUIID.h"
#include "inVORNUIImages.h"
#include "inVORNUIObjTypeIconCustomView.h"

#include <deque>
#include <memory>
#include <set>

namespace inVORNUIIconPage {
namespace {

// In a column of 230 the two icons of 20 with a gap of 2 take the first 42, and the name runs from
// 48 to 226.
constexpr double kColumnWidth = 230, kRowHeight = 22, kIconSide = 20, kMargin = 10, kHeading = 20;
constexpr int kColumns = 4;
constexpr double kPreviewWidth = 160, kPreviewHeight = 110;
constexpr uint32_t kFirstWidgetID = 0xa7b400;
// The tree is walked this deep at most.
constexpr int kMaxTypeDepth = 32;

// What the widgets are made from lives as long as the widgets (the host keeps both).
struct PageSpec {
    // A deque, because appending at its end never moves the strings already there: the specs hold
    // bare c_str pointers into them, which a growing vector could leave dangling, short strings
    // above all.
    std::deque<std::string> texts;
    WidgetSpec root;
    // The IDs are noted while the specs are built, since the icon views to highlight exist only
    // after the host has made the widgets.
    std::set<uint32_t> highlighted;
    uint32_t nextID = kFirstWidgetID;

    const char* keep(const std::u16string& text) { return texts.emplace_back(dtpVORNStringUtils::toUTF8(text)).c_str(); }
    // IDs count up in the order of the calls, so each widget of the page has its own. Callers
    // finish with the returned reference before the next add, so that nothing depends on the
    // children staying where they are.
    WidgetSpec& add(WidgetKind kind, ClassID cls, const PMRect& frame) {
        WidgetSpec& spec = root.children.emplace_back();
        spec.kind = kind;
        spec.cls = cls;
        spec.frame = frame;
        spec.id = WidgetID(nextID++);
        return spec;
    }
    double heading(const std::u16string& text, double top, bool task) {
        add(WidgetKind::kStaticText, task ? kinVORNTaskColouredStaticTextWidgetBoss : kinVORNColouredStaticTextWidgetBoss,
            {kMargin, top, kMargin + kColumns * kColumnWidth, top + kHeading - 2})
            .label = keep(text);
        return top + kHeading;
    }
    // The names in a grid of icon views, normal then highlighted, each with its name.
    double iconGrid(const std::vector<std::u16string>& names, double top) {
        // Names fill the rows from left to right. With four columns the name at index 5 lands in
        // column 1 of row 1: left is 10 + 230 = 240, and the row starts 22 below top.
        for (size_t i = 0; i < names.size(); ++i) {
            const double left = kMargin + double(i % kColumns) * kColumnWidth;
            const double rowTop = top + double(i / kColumns) * kRowHeight;
            add(WidgetKind::kStringData, kinVORNUIObjTypeIconWidgetBoss, {left, rowTop, left + kIconSide, rowTop + kIconSide})
                .text = keep(names[i]);
            WidgetSpec& highlightedIcon = add(WidgetKind::kStringData, kinVORNUIObjTypeIconWidgetBoss,
                                              {left + kIconSide + 2, rowTop, left + 2 * kIconSide + 2, rowTop + kIconSide});
            highlightedIcon.text = keep(names[i]);
            highlighted.insert(highlightedIcon.id.Get());
            add(WidgetKind::kStaticText, kInvalidClass,
                {left + 2 * kIconSide + 8, rowTop, left + kColumnWidth - 4, rowTop + kIconSide})
                .label = keep(names[i]);
        }
        // The division rounds up to whole rows: 5 names give (5 + 3) / 4 = 2 rows, so the next
        // block starts 50 below top, and no names still leave the gap of 6.
        return top + double((names.size() + kColumns - 1) / kColumns) * kRowHeight + 6;
    }
};

void walkTypes(const dtpUserTypeDetail::ID& type, int depth, std::vector<std::u16string>& out,
               std::set<std::u16string>& seen) {
    // The insertion comes last on purpose: a type refused for its depth is not marked as seen and
    // can still be taken when a shorter path reaches it. The seen set also ends cycles and keeps a
    // type with several parents to one entry.
    if (depth > kMaxTypeDepth || out.size() >= kMaxUserTypes || !seen.insert(type.id).second) return;
    out.push_back(type.id);
    for (const dtpUserTypeDetail::Info& child : getUIDBFacade().getUserTypeDetail(type).children)
        walkTypes(child.id, depth + 1, out, seen);
}

}  // namespace

// The seen set and the list are shared by all the standard types, so a user type below two of them
// appears once, where it was met first, and the size limit holds for the whole list. Each parent
// comes before its children.
std::vector<std::u16string> serverUserTypes() {
    std::vector<std::u16string> types;
    std::set<std::u16string> seen;
    for (const dtpObjectTypeDetail& standard : dtpUIDBInterface::getObjectTypeDetail({}, true))
        if (!standard.userTypeID.empty()) walkTypes(dtpUserTypeDetail::ID(standard.userTypeID), 0, types, seen);
    return types;
}

std::string describeIcon(const std::u16string& userType) {
    dtpVORNIconUtils::dtpVORNUIDataFactory factory;
    // The cast of a null pointer is null too, so missing data and data of another kind give the
    // same answer.
    auto* icon = dynamic_cast<dtpVORNIconUtils::dtpVORNUIData*>(getUIDBFacade().getUIData(userType, factory));
    if (!icon) return "no icon from the server: MissingIcon.gif";
    const std::vector<uint8_t>& bytes = icon->getBytes();
    if (dtpVORNIconUtils::decode(*icon, {}, {}))
        return "GIF of " + std::to_string(icon->getWidth()) + " x " + std::to_string(icon->getHeight()) + " pixels";
    // Reached only when decoding failed. The size test comes first because it makes reading bytes
    // 1 to 3, the letters of the PNG signature, valid for short or empty data.
    if (bytes.size() > 8 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') return "PNG";
    return bytes.empty() ? "empty icon: MissingIcon.gif" : "unreadable icon: MissingIcon.gif";
}

IControlView* makePanel(const std::vector<std::u16string>& userTypes, const std::u16string& assetFile,
                        const std::u16string& notAnImage) {
    static std::unique_ptr<PageSpec> page;  // the host keeps the widgets, and they their specs
    // A new page replaces the one before and ends its texts and specs, so a panel from an earlier
    // call must no longer be in use when this runs again.
    page = std::make_unique<PageSpec>();
    page->root.kind = WidgetKind::kPanel;
    std::vector<std::u16string> builtIn;
    for (const dtpUIDBFacade::NamedImage& image : inVORNUIImages::all()) builtIn.push_back(image.name);
    double top = page->heading(u"The built-in images through the icon view (normal, highlighted)", kMargin, false);
    top = page->iconGrid(builtIn, top);
    std::vector<std::u16string> shown = userTypes;
    // Appended after the server's types, so the grid has this entry even when userTypes is empty.
    shown.push_back(u"NoSuchIcon.gif");
    top = page->heading(u"The server's user types, and a name without an icon", top, true);
    top = page->iconGrid(shown, top);
    top = page->heading(u"Asset previews: the asset, no file, a file no preview takes", top, false);
    const std::u16string files[] = {assetFile, u"", notAnImage};
    for (size_t i = 0; i < 3; ++i) {
        // The three previews start at 10, 190 and 370.
        const double left = kMargin + double(i) * (kPreviewWidth + 20);
        page->add(WidgetKind::kImage, kinVORNAssetPreviewWidgetBoss, {left, top, left + kPreviewWidth, top + kPreviewHeight})
            .text = page->keep(files[i]);
    }
    top += kPreviewHeight + kMargin;
    // The height is known only now that every block has moved top down, and the frame must be set
    // before the host makes the widgets. The width is 20 + 4 * 230 = 940.
    page->root.frame = {0, 0, 2 * kMargin + kColumns * kColumnWidth, top};

    IControlView* panel = HostUI::Current().MakeWidgets(page->root, nullptr);
    if (!panel) return nullptr;
    // Looking at the panel's direct children is enough, because add puts every spec directly under
    // the root.
    for (IControlView* child : HostUI::Current().Children(panel))
        if (page->highlighted.count(child->GetWidgetID().Get()))
            if (auto* icon = dynamic_cast<inVORNUIObjTypeIconCustomView*>(child)) icon->Hilite(1);
    return panel;
}

}  // namespace inVORNUIIconPage
