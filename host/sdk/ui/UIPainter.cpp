// The painter of dialogs and panels: widgets drawn through a viewport's graphics port.
#include "UIPainter.h"

#include "DVControlView.h"
#include "FileReplacement.h"
#include "HostUI.h"
#include "HostLog.h"
#include "HostSession.h"
#include "HostText.h"
#include "IBooleanControlData.h"
#include "IGraphicsPort.h"
#include "IInterfaceColors.h"
#include "IInterfaceFonts.h"
#include "IUIColorSpec.h"
#include "IUIFontSpec.h"
#include "ISysFileData.h"
#include "ITextControlData.h"
#include "ITreeNodeIDData.h"
#include "ITreeViewController.h"
#include "ITreeViewMgr.h"
#include "ITriStateControlData.h"
#include "ImageSurface.h"
#include "InterfacePtr.h"
#include "UIWidgets.h"

#include <cairo.h>
#include <cmath>
#include <optional>
#include <filesystem>

namespace UIPainter {
namespace {

// The host's interface colours the painter uses: texts on a highlight take its own text colour.
enum Colour : int32_t { kPreview = 0, kPanel = 3, kText = 9, kFrame = 12, kHighlight = 16, kHighlightText = 17 };
constexpr double kDisabledGray = 0.6;
constexpr double kBox = 12;  // check boxes, icons and expanders

class Painter {
public:
    Painter(IPMUnknown* viewPort, IGraphicsPort* port) : viewPort_(viewPort), port_(port) {
        InterfacePtr<IInterfaceColors> colours(GetExecutionContextSession(), IID_IINTERFACECOLORS);
        colours_ = colours.get();
        // Texts given no font of their own are drawn in the dialog font, which views measure in.
        InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IID_IINTERFACEFONTS);
        const InterfaceFont* dialog = fonts ? fonts->GetInterfaceFont(IInterfaceFonts::kDialogFont) : nullptr;
        if (dialog) font_ = dialog->family;
        if (dialog) textSize_ = dialog->size;
    }

    // The widget and what it holds, the port in its parent's coordinates.
    void Widget(const IControlView* widget, bool root) {
        if (!widget->IsVisible()) return;
        PMRect frame = widget->GetFrame();
        port_->gsave();
        if (root) port_->translate(-frame.left, -frame.top);
        if (auto* custom = dynamic_cast<DVControlView*>(const_cast<IControlView*>(widget))) {
            custom->Draw(viewPort_, nullptr);
        }
        port_->translate(frame.left, frame.top);
        PMRect own{0, 0, frame.Width(), frame.Height()};
        if (!dynamic_cast<const DVControlView*>(widget)) content(widget, own, root);
        // A highlighted or selected row draws its texts in their highlight colours.
        const bool hilitedBefore = hilited_;
        for (const IControlView* child : HostUI::Current().Children(widget)) {
            hilited_ = hilitedBefore || widget->GetHighlight() || selectedRow(widget, child);
            Widget(child, false);
        }
        hilited_ = hilitedBefore;
        port_->grestore();
    }

private:
    void colour(int32_t index) {
        RealAGMColor c;
        if (colours_) colours_->GetRealRGBForColor(index, c);
        port_->setrgbcolor(c.red, c.green, c.blue);
    }
    void fill(const PMRect& r, int32_t index) {
        colour(index);
        port_->rectangle(r);
        port_->fill();
    }
    void frame(const PMRect& r) {
        colour(kFrame);
        port_->setlinewidth(1);
        port_->rectangle({r.left + 0.5, r.top + 0.5, r.right - 0.5, r.bottom - 0.5});
        port_->stroke();
    }
    // Texts, marks and arrows: black, the highlight's text colour on it, grey on a disabled widget.
    void ink(bool enabled, bool onHighlight = false) {
        if (enabled) colour(onHighlight ? kHighlightText : kText);
        if (!enabled) port_->setgray(kDisabledGray);
    }
    void text(double x, const PMRect& r, const std::u16string& text, bool enabled, bool onHighlight = false) {
        if (text.empty()) return;
        ink(enabled, onHighlight);
        port_->selectfont(font_, textSize_);
        port_->show(x, std::floor((r.Height() + textSize_ * 0.7) / 2), text);
    }
    // A static text in the colour and font it was given, else as any text.
    void staticText(const IControlView* widget, const PMRect& r, const std::u16string& label, bool enabled,
                    bool onHighlight) {
        InterfacePtr<IUIColorSpec> colourSpec(widget, IID_IUICOLORSPEC);
        InterfacePtr<IUIFontSpec> fontSpec(widget, IID_IUIFONTSPEC);
        const std::optional<IUIColorSpec::Color> given =
            !colourSpec ? std::nullopt : onHighlight ? colourSpec->GetHiliteColor() : colourSpec->GetColor();
        InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IID_IINTERFACEFONTS);
        const InterfaceFont* font = fontSpec && fonts && fontSpec->GetFontID() ? fonts->GetInterfaceFont(*fontSpec->GetFontID()) : nullptr;
        if ((!given || !enabled) && !font) return text(2, r, label, enabled, onHighlight);
        if (label.empty()) return;
        if (given && enabled) {
            const RealAGMColor c = IUIColorSpec::Resolve(*given);
            port_->setrgbcolor(c.red, c.green, c.blue);
        } else {
            ink(enabled, onHighlight);
        }
        const double size = font ? font->size : textSize_;
        if (font) port_->selectfont(font->Face(), size);
        if (!font) port_->selectfont(font_, size);
        port_->show(2, std::floor((r.Height() + size * 0.7) / 2), label);
    }
    // Saves the port's state and clips to the rectangle until the caller restores it.
    void clipTo(const PMRect& r) {
        port_->gsave();
        port_->rectangle(r);
        port_->clip();
    }
    void line(double x0, double y0, double x1, double y1) {
        port_->moveto(x0, y0);
        port_->lineto(x1, y1);
    }
    // A filled triangle in the square of the given side: pointing down, else right.
    void triangle(double left, double top, double side, bool down) {
        if (down) {
            line(left, top, left + side, top);
            port_->lineto(left + side / 2, top + side);
        } else {
            line(left, top, left + side, top + side / 2);
            port_->lineto(left, top + side);
        }
        port_->fill();
    }
    // Pointing right (closed) or down (open).
    void expander(const PMRect& r, bool open, bool onHighlight) {
        colour(onHighlight ? kHighlightText : kText);
        triangle(3, (r.Height() - kBox) / 2 + 3, kBox - 6, open);
    }
    // The button at a drop-down's right end with its arrow, over the end of a long value.
    void dropDownArrow(const PMRect& r, bool enabled) {
        const PMRect button{r.right - kBox - 4, 0, r.right, r.bottom};
        fill({button.left, 1, button.right - 1, button.bottom - 1}, kPanel);
        frame(button);
        ink(enabled);
        triangle(button.left + 5, std::floor((r.Height() - kBox) / 2) + 4, kBox - 6, true);
    }
    // A disabled box is filled like the panel behind it and marked in grey, as its label is.
    void checkBox(const PMRect& r, const IControlView* widget, bool enabled) {
        PMRect box{0, (r.Height() - kBox) / 2, kBox, (r.Height() + kBox) / 2};
        fill(box, enabled ? kPreview : kPanel);
        frame(box);
        InterfacePtr<ITriStateControlData> state(widget, IID_ITRISTATECONTROLDATA);
        ink(enabled);
        port_->setlinewidth(1.5);
        if (state && state->IsSelected()) {
            line(box.left + 2.5, box.top + 6, box.left + 5, box.top + 9);
            port_->lineto(box.right - 2.5, box.top + 3);
            port_->stroke();
        } else if (state && state->IsUnknown()) {
            line(box.left + 3, box.top + 6, box.right - 3, box.top + 6);
            port_->stroke();
        }
    }
    // Whether the widget is a row of the tree that its controller has selected.
    static bool selectedRow(const IControlView* tree, const IControlView* row) {
        InterfacePtr<ITreeViewController> controller(tree, IID_ITREEVIEWCONTROLLER);
        InterfacePtr<ITreeNodeIDData> node(row, IID_ITREENODEIDDATA);
        return controller && node && controller->IsSelected(node->Get());
    }
    // The selected rows are filled across the tree.
    void selectedRows(const IControlView* tree, const PMRect& r) {
        for (const IControlView* row : HostUI::Current().Children(tree))
            if (selectedRow(tree, row)) fill({0, row->GetFrame().top, r.right, row->GetFrame().bottom}, kHighlight);
    }
    void content(const IControlView* widget, const PMRect& r, bool root) {
        InterfacePtr<ITextControlData> data(widget, IID_ITEXTCONTROLDATA);
        std::u16string label = data ? data->GetString().Translated().GetText() : u"";
        bool enabled = widget->IsEnabled();
        // Texts drawn straight on the row, not on a field's own background.
        const bool onHighlight = hilited_ || widget->GetHighlight();
        if (widget->GetHighlight()) fill(r, kHighlight);
        switch (widget->GetKind()) {
            case WidgetKind::kPanel:
                if (root) fill(r, kPanel);
                if (!root && !label.empty()) text(4, {0, 0, r.right, kBox + 4}, label, enabled, onHighlight);
                if (!root && !label.empty()) frame(r);
                break;
            case WidgetKind::kTreeView:
                // A tree not yet looked at makes its rows now, as on screen.
                if (InterfacePtr<ITreeViewMgr> rows(widget, IID_ITREEVIEWMGR); rows) rows->UpdateRows();
                fill(r, kPreview);
                selectedRows(widget, r);
                frame(r);
                break;
            case WidgetKind::kButton:
                if (InterfacePtr<IBooleanControlData> open(widget, IID_IBOOLEANCONTROLDATA);
                    open && widget->GetWidgetID() == kTreeNodeExpanderWidgetID) {
                    expander(r, open->IsSelected(), onHighlight);
                    break;
                }
                frame(r);
                text(6, r, label, enabled, onHighlight);
                break;
            case WidgetKind::kCheckBox:
                checkBox(r, widget, enabled);
                text(kBox + 4, r, label, enabled, onHighlight);
                break;
            case WidgetKind::kStaticText:
                // A label longer than its frame is cut at the frame's edge, as on screen, rather
                // than drawn over its neighbours.
                clipTo(r);
                staticText(widget, r, label, enabled, onHighlight);
                port_->grestore();
                break;
            case WidgetKind::kTextEdit:
            case WidgetKind::kNumberEdit:
            case WidgetKind::kCounter:
            case WidgetKind::kDropDown:
                fill(r, kPreview);
                frame(r);
                // So is a field's or a drop-down's value.
                clipTo(r);
                text(3, r, widget->IsSecret() ? std::u16string(label.size(), u'\u2022') : UIWidgets::ValueText(widget),
                     enabled);
                port_->grestore();
                if (widget->GetKind() == WidgetKind::kDropDown) dropDownArrow(r, enabled);
                break;
            case WidgetKind::kStringData:  // an icon by name: a square, the name beside it for a person
                fill({0, (r.Height() - kBox) / 2, kBox, (r.Height() + kBox) / 2}, kFrame);
                break;
            case WidgetKind::kFile:
                frame(r);
                text(3, r, HostText::FromUTF8(std::filesystem::path(HostText::ToUTF8(UIWidgets::ValueText(widget))).filename().string()),
                     enabled, onHighlight);
                break;
            case WidgetKind::kImage:
                if (InterfacePtr<ISysFileData> file(widget, IID_ISYSFILEDATA); file && !file->GetSysFile().GetText().empty())
                    port_->image(r, r, file->GetSysFile().GetText());
                break;
        }
    }

    IPMUnknown* viewPort_;
    IGraphicsPort* port_;
    const IInterfaceColors* colours_ = nullptr;
    std::u16string font_ = u"sans-serif";
    double textSize_ = 11;
    bool hilited_ = false;
};

}  // namespace

std::vector<DisplayItem> DisplayList(IControlView* root) {
    IDataBase* db = HostUI::Current().DataBase();
    UID uid = db->GetNextUID();
    db->InsertObject(uid, kViewPortBoss);
    std::vector<DisplayItem> items;
    {
        InterfacePtr<IGraphicsPort> port(db, uid, IID_IGRAPHICSPORT);
        if (port) {
            Painter(port.get(), port.get()).Widget(root, true);
            items = port->Items();
        }
    }
    db->EraseObject(uid);
    return items;
}

std::string PNG(IControlView* root) {
    PMRect frame = root->GetFrame();
    const int width = int(std::ceil(frame.Width())), height = int(std::ceil(frame.Height()));
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    GraphicsPort::Replay(DisplayList(root), cairo);
    cairo_destroy(cairo);
    std::string png = ImageSurface::EncodePNG(surface);
    cairo_surface_destroy(surface);
    return png;
}

bool WritePNG(IControlView* root, const std::string& path) {
    std::string png = PNG(root);
    std::string why;
    if (!png.empty() && FileReplacement::Write(path, png, why)) return true;
    HostLog(0, "cannot write the picture %s: %s\n", path.c_str(), png.empty() ? "nothing to draw" : why.c_str());
    return false;
}

}  // namespace UIPainter
