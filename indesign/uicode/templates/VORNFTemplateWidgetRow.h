#pragma once
// The frame rows of the template frame palette: each groups the widgets of one template setting of
// the selected frames (value widget first, then labels), binds them to a field of the page-item
// data, and decides from the row context whether it is hidden (0), shown disabled (1) or shown
// editable (2). Here the base and the intermediate bases of check boxes, number edits, drop-downs
// and text entries; each row has files of its own (VORNFTemplate<Row>).
//
// @code
//   row.attachObservers(adaptor);           // when the palette attaches
//   TemplateRowContext context(suite, changedView);
//   if (row.adaptToState(context)) ...       // shown: lay its widgets out
//   row.storeValue(record, changedView);     // only the row owning changedView writes
// @endcode

#include "TemplateRowContext.h"
#include "VORNTemplateRowWidgets.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNDropDownListWithIDWidget.h"
#include "inVORNNumberEditWidget.h"
#include "inVORNTextWidget.h"
#include "inVORNWidget.h"

#include <vector>

class inVORNPanelControlDataAdaptor;

namespace VORNFTemplate {

using VORNTemplate::kDisabled;
using VORNTemplate::kEditable;
using VORNTemplate::kHidden;

class WidgetRow {
public:
    WidgetRow() = default;
    virtual ~WidgetRow() = default;
    WidgetRow(const WidgetRow&) = delete;
    WidgetRow& operator=(const WidgetRow&) = delete;

    // Shows the row's field of the record in its value widget.
    virtual void loadValue(const dtpVORNPageItemDataHolder& data) = 0;
    // The context test that decides whether the row is shown.
    virtual TemplateRowContext::Test getApplicabilityTest() const { return &TemplateRowContext::isProductTemplate; }
    virtual bool isEditable(TemplateRowContext& context) const;
    virtual void activate(const inVORNPanelControlDataAdaptor& adaptor);
    virtual void attachObservers(const inVORNPanelControlDataAdaptor& adaptor);
    virtual void detachObservers(const inVORNPanelControlDataAdaptor& adaptor);
    // True when the row is shown.
    virtual bool setViewState(int32_t state);
    // Hidden when the test fails; else loaded when editable and shown editable or disabled (a
    // disabled row is not loaded). True when shown.
    virtual bool adaptToState(TemplateRowContext& context);
    // Writes the value widget's value into the record when changedView is one of the row's own.
    virtual void storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) = 0;
    // Asked once per edit, before the records of the selected frames are stored: false refuses the
    // edit (the row has told the user why). The rows that check or warn about a value do it here,
    // so that an edit of several frames is checked and warned about once.
    virtual bool checkEdit(TemplateRowContext& context);

    const std::vector<inVORNWidget*>& widgets() const { return widgets_.all(); }
    // Whether the view is the control view of one of the row's widgets.
    bool owns(const IControlView* view) const;

protected:
    // The row's widgets, value widget first; absent further ones (null) are left out.
    void setWidgets(inVORNWidget& value, inVORNWidget* second = nullptr, inVORNWidget* third = nullptr) {
        widgets_.bind(value, second, third);
    }
    static bool isViewOf(const inVORNWidget& widget, const IControlView* view) {
        return view && widget.getControlView() == view;
    }

private:
    VORNTemplate::RowWidgets widgets_;
};

// A row of one check box.
class ProductTemplateCheckBoxRow : public WidgetRow {
public:
    explicit ProductTemplateCheckBoxRow(WidgetID box);
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) override;
    // Disabled rows show the box unticked.
    bool setViewState(int32_t state) override;
    virtual bool getFlag(const dtpVORNPageItemDataHolder& data) const = 0;
    virtual void setFlag(dtpVORNPageItemDataHolder& data, bool value) const = 0;

protected:
    inVORNCheckBoxWidget box_;
};

// A number edit with its label (and a second label, such as a unit).
class NumberEntryRow : public WidgetRow {
public:
    NumberEntryRow(WidgetID edit, WidgetID label, WidgetID secondLabel = kInvalidWidgetID);
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) override;
    // The record's field that the edit shows; null for a row with a rule of its own.
    using Field = double dtpVORNPageItemDataHolder::*;
    virtual Field numberField() const = 0;

protected:
    inVORNNumberEditWidget edit_;
    inVORNTextWidget label_;
    inVORNWidget secondLabel_;
};

// A drop-down list (of either kind) with its label; what the selection means is the row's.
template <class DropDown>
class DropDownRow : public WidgetRow {
public:
    DropDownRow(WidgetID dropDown, WidgetID label) : dropDown_(dropDown), label_(label) {
        setWidgets(dropDown_, &label_);
    }
    void storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) override {
        if (isViewOf(dropDown_, changedView)) storeSelection(data);
    }
    // Disabled rows show nothing selected.
    bool setViewState(int32_t state) override {
        if (state == kDisabled) dropDown_.deselect(false);
        return WidgetRow::setViewState(state);
    }
    virtual void storeSelection(dtpVORNPageItemDataHolder& data) = 0;

protected:
    DropDown dropDown_;
    inVORNWidget label_;
};

using DropDownListRow = DropDownRow<inVORNDropDownListWidget>;
using DropDownListWithIDRow = DropDownRow<inVORNDropDownListWithIDWidget>;

// A text entry with its label.
class TextEntryRow : public WidgetRow {
public:
    TextEntryRow(WidgetID text, WidgetID label);

protected:
    inVORNTextWidget text_;
    inVORNWidget label_;
};

}  // namespace VORNFTemplate
