// Snapshots of dialogs and panels as HTML.
#include "UISnapshot.h"

#include "DVControlView.h"
#include "FileReplacement.h"
#include "HostUI.h"
#include "HostText.h"
#include "ICounterControlData.h"
#include "IControlView.h"
#include "IEditBoxAttributes.h"
#include "IInterfaceFonts.h"
#include "IUIColorSpec.h"
#include "IUIFontSpec.h"
#include "HostLog.h"
#include "HostSession.h"
#include "IStringData.h"
#include "IStringListControlData.h"
#include "ISysFileData.h"
#include "ITextControlData.h"
#include "ITreeViewMgr.h"
#include "ITriStateControlData.h"
#include "IWindow.h"
#include "ImageSurface.h"
#include "InterfacePtr.h"
#include "UIPainter.h"
#include "UIWidgets.h"

#include <cairo.h>
#include <cmath>
#include <filesystem>

namespace UISnapshot {
namespace {

// Turns a widget tree into one HTML page in which each visible widget becomes an absolutely
// positioned block. The page head comes first, then draw walks down from the root: content
// supplies a widget's inner markup and its class, textAttributes adds inline style, and children
// are nested inside their parent's block. Custom views are painted by UIPainter instead, and all
// pictures are embedded as PNG data, so the page refers to no other file. The class names in this
// style sheet must match the ones that content, draw and textAttributes put out.
const char* kStyle =
    "body{margin:0;font:12px sans-serif;background:#fff;color:#111}\n"
    ".w{position:absolute;box-sizing:border-box;overflow:hidden;white-space:pre}\n"
    ".root{background:#ececec}\n"
    ".caption{position:absolute;left:4px;top:0;color:#555}\n"
    ".button{border:1px solid #777;border-radius:4px;background:#fafafa;text-align:center}\n"
    ".edit,.dropdown,.number,.counter{border:1px solid #888;background:#fff;padding:1px 3px}\n"
    ".box{display:inline-block;width:12px;height:12px;border:1px solid #555;background:#fff;"
    "text-align:center;line-height:12px;margin-right:4px}\n"
    ".arrow{float:right}\n"
    ".data,.file{border:1px dashed #aaa;color:#666;font-size:10px}\n"
    ".image img{width:100%;height:100%}\n"
    ".noimage{background:#ccc}\n"
    ".disabled{color:#999;opacity:0.6}\n"
    ".readonly{background:#f4f4f4}\n"
    ".selected{outline:2px solid #d33}\n";

// Covers both quote characters as well, because entriesTip puts the result inside a quoted
// attribute. Going byte by byte is sound in UTF-8: every byte of a multi-byte character is 0x80 or
// above, so none matches a case and the character passes through whole.
std::string escape(const std::u16string& text) {
    std::string out;
    for (char c : HostText::ToUTF8(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// Each three bytes become four characters, and a short last group is padded with equals signs. The
// single byte 0x4D makes the group 0x4D0000, whose top two sextets are 19 and 16, giving "TQ==".
std::string base64(const std::string& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t left = bytes.size() - i;
        // Reads zero past the end, so the last group needs no special case. The cast through
        // uint8_t stops bytes of 0x80 and above from being sign-extended over the other bits of
        // the group.
        auto byte = [&](size_t k) { return k < left ? static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + k])) : 0u; };
        uint32_t group = byte(0) << 16 | byte(1) << 8 | byte(2);
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

// The picture of the file, re-encoded as PNG by cairo; empty when it cannot be decoded.
std::string pngOf(const std::u16string& path) {
    ImageSurface::Surface surface = ImageSurface::Load(HostText::ToUTF8(path));
    return surface ? ImageSurface::EncodePNG(surface.get()) : std::string();
}

// A widget without text data gives an empty string, so callers treat missing and blank text alike.
std::u16string textOf(const IControlView* widget) {
    InterfacePtr<ITextControlData> text(widget, IID_ITEXTCONTROLDATA);
    return text ? text->GetString().Translated().GetText() : std::u16string();
}

std::string px(double value) { return UIWidgets::FormatNumber(value) + "px"; }

// The widget's own content, by its kind and state.
std::string content(const IControlView* widget, std::string& kindClass) {
    // Read before the kind is known; kinds that keep their value in another interface ignore it.
    std::u16string text = textOf(widget);
    switch (widget->GetKind()) {
        case WidgetKind::kTreeView:
            // A tree not yet looked at makes its rows now, as on screen.
            if (InterfacePtr<ITreeViewMgr> rows(widget, IID_ITREEVIEWMGR); rows) rows->UpdateRows();
            // A tree is marked up like a panel; its rows are its child widgets, which draw adds
            // afterwards.
            [[fallthrough]];
        case WidgetKind::kPanel:
            kindClass = "panel";
            return text.empty() ? "" : "<span class=\"caption\">" + escape(text) + "</span>";
        case WidgetKind::kButton: kindClass = "button"; return escape(text);
        case WidgetKind::kCheckBox: {
            kindClass = "checkbox";
            InterfacePtr<ITriStateControlData> state(widget, IID_ITRISTATECONTROLDATA);
            // The marks are character references and so must go in unescaped. A box that is
            // neither selected nor unknown, or has no state data, stays empty.
            const char* mark = !state                  ? ""
                               : state->IsSelected()   ? "&#10003;"
                               : state->IsUnknown()    ? "&#8211;"
                                                       : "";
            return std::string("<span class=\"box\">") + mark + "</span>" + escape(text);
        }
        case WidgetKind::kStaticText: kindClass = "static"; return escape(text);
        case WidgetKind::kTextEdit: {
            kindClass = "edit";
            if (!widget->IsSecret()) return escape(text);
            // One bullet stands for each UTF-16 unit in place of the text, so a character stored
            // as a surrogate pair gives two.
            std::string bullets;
            for (size_t i = 0; i < text.size(); ++i) bullets += "&#8226;";
            return bullets;
        }
        case WidgetKind::kCounter: {
            kindClass = "counter";
            InterfacePtr<ICounterControlData> counter(widget, IID_ICOUNTERCONTROLDATA);
            return counter ? std::to_string(counter->GetValue()) : "";
        }
        case WidgetKind::kDropDown:
            kindClass = "dropdown";
            return escape(text) + "<span class=\"arrow\">&#9662;</span>";
        case WidgetKind::kNumberEdit: kindClass = "number"; return escape(text);
        case WidgetKind::kStringData: {
            kindClass = "data";
            InterfacePtr<IStringData> data(widget, IID_ISTRINGDATA);
            // Taken as stored, without the translation that textOf applies.
            return data ? escape(data->GetString().GetText()) : "";
        }
        case WidgetKind::kFile: {
            kindClass = "file";
            InterfacePtr<ISysFileData> file(widget, IID_ISYSFILEDATA);
            std::string path = file ? file->GetSysFile().GetPlatformString() : "";
            // Only the last part of the path is shown: "/a/b/logo.png" gives "logo.png".
            return escape(HostText::FromUTF8(std::filesystem::path(path).filename().string()));
        }
        case WidgetKind::kImage: {
            kindClass = "image";
            InterfacePtr<ISysFileData> file(widget, IID_ISYSFILEDATA);
            std::string png = file ? pngOf(file->GetSysFile().GetText()) : "";
            // A picture that is missing or cannot be decoded leaves a grey area. It needs its own
            // position and size because the "w" class places it absolutely.
            if (png.empty()) return "<span class=\"w noimage\" style=\"left:0;top:0;width:100%;height:100%\"></span>";
            return "<img alt=\"\" src=\"data:image/png;base64," + base64(png) + "\"/>";
        }
    }
    return "";
}

// A drop-down's entries as its tip, one per line, so that a person can read the closed list.
std::string entriesTip(const IControlView* widget) {
    InterfacePtr<IStringListControlData> list(widget, IID_ISTRINGLISTCONTROLDATA);
    if (widget->GetKind() != WidgetKind::kDropDown || !list || list->Length() == 0) return "";
    // The leading space separates this from the attribute that draw writes before it. An empty
    // list returns earlier and so gets no attribute at all.
    std::string tip = " title=\"";
    for (int32_t i = 0; i < list->Length(); ++i)
        tip += (i ? "&#10;" : "") + escape(list->GetString(i).Translated().GetText());
    return tip + "\"";
}

// A static text's own colour (as shown) and bold face, and an edit box's read-only state.
std::string textAttributes(const IControlView* widget, std::string& classes) {
    // Each piece starts with a semicolon because draw appends the result straight after the
    // height.
    std::string style;
    if (InterfacePtr<IUIColorSpec> colourSpec(widget, IID_IUICOLORSPEC); colourSpec && colourSpec->GetColor()) {
        const RealAGMColor c = IUIColorSpec::Resolve(*colourSpec->GetColor());
        // Scales 0 to 1 up to 0 to 255, rounding to nearest: 0.5 gives 127.5, which becomes 128.
        auto channel = [](double v) { return std::to_string(int(std::lround(v * 255))); };
        style += ";color:rgb(" + channel(c.red) + "," + channel(c.green) + "," + channel(c.blue) + ")";
    }
    InterfacePtr<IUIFontSpec> fontSpec(widget, IID_IUIFONTSPEC);
    InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IID_IINTERFACEFONTS);
    // Of the given font only boldness is carried over; family and size stay those of the style
    // sheet.
    if (fontSpec && fonts && fontSpec->GetFontID())
        if (const InterfaceFont* font = fonts->GetInterfaceFont(*fontSpec->GetFontID()); font && font->bold)
            style += ";font-weight:bold";
    if (InterfacePtr<IEditBoxAttributes> edit(widget, IID_IEDITBOXATTRIBUTES); edit && edit->GetReadOnly())
        classes += " readonly";
    return style;
}

// A hidden widget is left out together with everything below it. The depth affects only the
// indentation of the markup.
void draw(const HostUI& ui, const IControlView* widget, bool root, std::string& out, int depth) {
    if (!widget->IsVisible()) return;
    PMRect frame = widget->GetFrame();
    std::string kindClass;
    // A custom view draws itself: its picture.
    bool custom = dynamic_cast<const DVControlView*>(widget) != nullptr;
    std::string picture = custom ? UIPainter::PNG(const_cast<IControlView*>(widget)) : "";
    std::string inner = custom ? "<img alt=\"\" src=\"data:image/png;base64," + base64(picture) + "\"/>" : content(widget, kindClass);
    // content is not called for a custom view, so the class is set here; the style sheet's image
    // rule then stretches the picture to the frame.
    if (custom) kindClass = "image";
    std::string classes = "w " + kindClass + (root ? " root" : "") + (widget->IsEnabled() ? "" : " disabled") +
                          (widget->GetHighlight() ? " selected" : "");
    // Must come before the block is written, since it may append to the classes as well as return
    // style.
    const std::string attributes = textAttributes(widget, classes);
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + "<div class=\"" + classes + "\" data-id=\"" + UIWidgets::Name(widget->GetWidgetID()) + "\"" +
           entriesTip(widget) + " style=\"left:" + px(root ? 0 : frame.left) + ";top:" + px(root ? 0 : frame.top) +
           ";width:" + px(frame.Width()) + ";height:" + px(frame.Height()) + attributes + "\">" + inner;
    // Asked for only after content has run, because that is where a tree makes its rows; fetched
    // earlier, a fresh tree could appear empty.
    std::vector<IControlView*> children = ui.Children(widget);
    if (children.empty()) {
        // Closed on the same line, since the style sheet preserves white space and a line break
        // here would count as part of the widget's text.
        out += "</div>\n";
        return;
    }
    out += "\n";
    for (const IControlView* child : children) draw(ui, child, false, out, depth + 1);
    out += indent + "</div>\n";
}

// The title of the window on the root's parent wins; without a window, or with a blank title, the
// root's own text is used.
std::u16string titleOf(const HostUI& ui, IControlView* root) {
    InterfacePtr<IWindow> window(ui.Parent(root), IID_IWINDOW);
    std::u16string title = window ? window->GetTitle().Translated().GetText() : std::u16string();
    return title.empty() ? textOf(root) : title;
}

}  // namespace

// The declared charset matches the UTF-8 that escape produces. A hidden root still gives a
// complete page, with an empty body.
std::string HTML(IControlView* root) {
    const HostUI& ui = HostUI::Current();
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" +
                      escape(titleOf(ui, root)) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n";
    draw(ui, root, true, out, 0);
    return out + "</body>\n</html>\n";
}

// The page is built inside the callback, which reports success itself, so the reason logged on
// failure is the one left in why by the file replacement.
bool WriteHTML(IControlView* root, const std::string& path) {
    std::string why;
    if (FileReplacement::Write(
            path,
            [root](std::ostream& out, std::string&) {
                out << HTML(root);
                return true;
            },
            why))
        return true;
    HostLog(0, "cannot write the snapshot %s: %s\n", path.c_str(), why.c_str());
    return false;
}

}  // namespace UISnapshot
