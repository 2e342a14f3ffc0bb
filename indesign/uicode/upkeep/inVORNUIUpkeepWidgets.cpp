// The widget steps the document upkeep dialogs share.
#include "inVORNUIUpkeepWidgets.h"

#include "HostSession.h"
#include "IControlView.h"
#include "IInterfaceFonts.h"
#include "IPanelControlData.h"
#include "ITextControlData.h"
#include "IStringListControlData.h"
#include "IUIColorListUtils.h"
#include "InterfacePtr.h"
#include "StringUtils.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIIntNodeID.h"

namespace {

// How far from its frame's left edge the host draws a label's text.
constexpr double kLabelInset = 2;

}  // namespace

namespace inVORNUIUpkeepWidgets {

// Only a path of exactly one index counts. A nested node such as {2, 0} gives -1 rather than its
// last index, which would point at an unrelated row of a flat list.
int32_t rowIndex(const IPMUnknown* rowWidget) {
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(rowWidget);
    if (!treeNode) return -1;
    const dtpIntPath& path = treeNode->getPath();
    return path.size() == 1 ? path[0] : -1;
}

bool showFitted(IControlView* label, const std::u16string& text) {
    InterfacePtr<ITextControlData> data(label, IID_ITEXTCONTROLDATA);
    InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IID_IINTERFACEFONTS);
    // Measured in the font the host draws the dialog's other texts in, which the label keeps.
    const InterfaceFont* font = fonts ? fonts->GetInterfaceFont(IInterfaceFonts::kDialogFont) : nullptr;
    if (!DTP_ASSERT(data) || !DTP_ASSERT(font)) return false;
    PMString shown(text, false);
    // The inset is taken off on both sides: a label 90 wide leaves 86 for the text. Only the local
    // copy is shortened, so the caller's text stays whole.
    const bool shortened = StringUtils::PMEllipsizeString(shown, *font, label->GetFrame().Width() - 2 * kLabelInset);
    // Compared after shortening, because the label holds the shortened form; an unchanged label is
    // not set again.
    if (data->GetString().GetText() != shown.GetText()) data->SetString(shown, true, false);
    return shortened;
}

std::vector<int32_t> selectedRows(const inVORNPanelControlDataAdaptor& adaptor, WidgetID list) {
    inVORNTreeViewWidget tree(list);
    tree.activate(adaptor);
    NodeIDList selected;
    tree.getSelectedNodes(selected);
    std::vector<int32_t> rows;
    for (const NodeID& node : selected) {
        inVORNUIIntNodePtr nodeID(node);
        // A node of another kind is reported, while a nested one is skipped silently.
        if (DTP_ASSERT(nodeID) && nodeID->getPath().size() == 1) rows.push_back(nodeID->getPath()[0]);
    }
    return rows;
}

bool readTypedNumber(const IControlView* field, double& value) {
    InterfacePtr<ITextControlData> text(field, IID_ITEXTCONTROLDATA);
    if (!DTP_ASSERT(text)) return false;
    double typed = 0.0;
    // Parsed into a local first, so a failed read leaves the caller's value as it was.
    if (!dtpVORNStringUtils::readNumber(text->GetString().GetText(), typed)) return false;
    value = typed;
    return true;
}

void showNumber(IControlView* field, double value) {
    InterfacePtr<ITextControlData> text(field, IID_ITEXTCONTROLDATA);
    if (DTP_ASSERT(text)) text->SetString(PMString(dtpVORNStringUtils::doubleToString(value), false), true, false);
}

void showColours(IControlView* dropDown, const std::vector<std::u16string>& names, const std::u16string& selected) {
    InterfacePtr<IStringListControlData> entries(dropDown, IID_ISTRINGLISTCONTROLDATA);
    if (!DTP_ASSERT(entries)) return;
    entries->Clear(false, false);
    int32_t chosen = -1;
    for (const std::u16string& name : names) {
        // Length() before adding is the index the name is about to get: with A, B, C and B
        // selected, it is 1. Should a name occur twice, the later entry wins; with no match, -1
        // stays.
        if (name == selected) chosen = entries->Length();
        entries->AddString(PMString(name, false), IStringListControlData::kEnd, false, false);
    }
    // Has to follow the loop, since the index refers to the freshly filled list.
    inVORNDropDownListWidget::selectIndex(dropDown, chosen, false);
}

std::vector<std::u16string> hostColourNames() {
    Utils<IUIColorListUtils> colours;
    if (!DTP_ASSERT(colours)) return {};
    return colours->GetColorNames();
}

// Attaching and detaching go by the same pairs of widget and protocol, so an observer should pass
// the same list both times.
void attachObserver(const inVORNPanelControlDataAdaptor& adaptor, std::span<const ObservedWidget> widgets, bool attach) {
    for (const ObservedWidget& observed : widgets) {
        inVORNWidget widget(observed.id);
        if (attach)
            widget.attachObserver(adaptor, observed.protocol);
        else
            widget.detachObserver(adaptor, observed.protocol);
    }
}

WidgetID refuseNonNumber(IPanelControlData* panel, std::span<const WidgetID> fields) {
    if (!DTP_ASSERT(panel)) return kInvalidWidgetID;
    for (WidgetID id : fields) {
        double value = 0.0;
        IControlView* field = panel->FindWidget(id);
        // A number without a widget in the panel is skipped. The value read is dropped, as only
        // its validity matters, and the loop stops at the first bad field so that the user gets a
        // single alert.
        if (field && !readTypedNumber(field, value)) {
            DTP_ERROR_ALERT("0xa7b00kinVORNLineStyleNotANumberKey", false);
            return id;
        }
    }
    return kInvalidWidgetID;
}

}  // namespace inVORNUIUpkeepWidgets
