// The widgets' data: one control-data kind per widget, the panel's widget list and the way up.
// A setter with its notify flag tells the widget's observers, also when the value was already
// there: comparing first is the caller's business.
#include "CPMUnknown.h"
#include "IBooleanControlData.h"
#include "IControlView.h"
#include "ICounterControlData.h"
#include "IDropDownListController.h"
#include "IPanelControlData.h"
#include "IStringListControlData.h"
#include "ISubject.h"
#include "ISysFileData.h"
#include "ITextControlData.h"
#include "ITextValue.h"
#include "ITriStateControlData.h"
#include "IWidgetParent.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "UIWidgets.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// What every control data does after a change: redraw and tell the observers.
template <class I>
class ControlData : public CPMUnknown<I> {
public:
    explicit ControlData(Boss* boss) : CPMUnknown<I>(boss) {}

protected:
    // Callers store the new value first, since observers may read it back from inside Change. The
    // view and the subject are both optional: a boss without one skips that step. Redrawing and
    // telling are independent, so a caller can refresh the view silently or notify without a
    // redraw.
    void changed(bool invalidate, bool notify, ClassID message, PMIID protocol) {
        if (invalidate) {
            InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
            if (view) view->Invalidate();
        }
        if (!notify) return;
        InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
        if (subject) subject->Change(message, protocol, this);
    }
};

class CBooleanControlData : public ControlData<IBooleanControlData> {
public:
    using ControlData::ControlData;
    void Select(bool invalidate, bool notify) override { set(true, invalidate, notify); }
    void Deselect(bool invalidate, bool notify) override { set(false, invalidate, notify); }
    bool IsSelected() const override { return selected_; }

private:
    // Both public setters end here, so the stored state and the message sent cannot disagree.
    void set(bool selected, bool invalidate, bool notify) {
        selected_ = selected;
        changed(invalidate, notify, selected ? kTrueStateMessage : kFalseStateMessage, IID_IBOOLEANCONTROLDATA);
    }
    bool selected_ = false;
};
CREATE_PMINTERFACE(CBooleanControlData, kBooleanControlDataImpl);

class CTextControlData : public ControlData<ITextControlData> {
public:
    using ControlData::ControlData;
    void SetString(const PMString& text, bool invalidate, bool notify) override {
        text_ = text;
        changed(invalidate, notify, kTextChangeStateMessage, IID_ITEXTCONTROLDATA);
    }
    PMString GetString() const override { return text_; }

private:
    PMString text_;
};
CREATE_PMINTERFACE(CTextControlData, kTextControlDataImpl);

class CCounterControlData : public ControlData<ICounterControlData> {
public:
    using ControlData::ControlData;
    void SetValue(int32_t value, bool invalidate, bool notify) override {
        // std::clamp needs its lower bound no greater than its upper one, which limits set one at
        // a time can break for a while. The minimum then wins: with minimum 200 and maximum still
        // 100, a value of 50 becomes 200.
        value_ = std::clamp(value, minimum_, std::max(minimum_, maximum_));
        changed(invalidate, notify, kCounterChangeMessage, IID_ICOUNTERCONTROLDATA);
    }
    int32_t GetValue() const override { return value_; }
    void SetMinimum(int32_t minimum, bool invalidate, bool notify) override {
        minimum_ = minimum;
        // Running the current value through SetValue again pulls it inside the new limit: a value
        // of 3 becomes 5 when the minimum rises to 5. The observers get the counter message even
        // if the value stays as it was.
        SetValue(value_, invalidate, notify);
    }
    void SetMaximum(int32_t maximum, bool invalidate, bool notify) override {
        maximum_ = maximum;
        SetValue(value_, invalidate, notify);
    }
    int32_t GetMinimum() const override { return minimum_; }
    int32_t GetMaximum() const override { return maximum_; }

private:
    int32_t value_ = 0, minimum_ = 0, maximum_ = 100;
};
CREATE_PMINTERFACE(CCounterControlData, kCounterControlDataImpl);

class CTriStateControlData : public ControlData<ITriStateControlData> {
public:
    using ControlData::ControlData;
    void SetState(TriState state, bool invalidate, bool notify) override {
        state_ = state;
        // The mixed state has a message of its own; the other two share theirs with the boolean
        // control data.
        ClassID message = state == kSelected ? kTrueStateMessage
                          : state == kUnselected ? kFalseStateMessage
                                                 : kUnknownStateMessage;
        changed(invalidate, notify, message, IID_ITRISTATECONTROLDATA);
    }
    TriState GetState() const override { return state_; }

private:
    TriState state_ = kUnselected;
};
CREATE_PMINTERFACE(CTriStateControlData, kTriStateControlDataImpl);

class CStringListControlData : public ControlData<IStringListControlData> {
public:
    using ControlData::ControlData;
    void AddString(const PMString& entry, int32_t atIndex, bool invalidate, bool notify) override {
        // A negative index or one past the end appends: with three entries, -1 and 9 both insert
        // at 3. The negative test comes first because the cast would turn -1 into a huge number.
        size_t at = atIndex < 0 || static_cast<size_t>(atIndex) > entries_.size() ? entries_.size()
                                                                                  : static_cast<size_t>(atIndex);
        entries_.insert(entries_.begin() + static_cast<long>(at), entry);
        changed(invalidate, notify, kListChangeMessage, IID_ISTRINGLISTCONTROLDATA);
    }
    void RemoveString(int32_t index, bool invalidate, bool notify) override {
        // An index out of range changes nothing and sends no message.
        if (index < 0 || index >= Length()) return;
        entries_.erase(entries_.begin() + index);
        changed(invalidate, notify, kListChangeMessage, IID_ISTRINGLISTCONTROLDATA);
    }
    void Clear(bool invalidate, bool notify) override {
        entries_.clear();
        // A drop-down's selection goes with its entries, or a refilled list shows a stale choice.
        if (InterfacePtr<IDropDownListController> dropDown(this, IID_IDROPDOWNLISTCONTROLLER); dropDown)
            dropDown->Select(-1, false, false);
        // One message covers the whole clearing: the drop-down was reset silently above, so
        // observers reading the selection now already find -1 and an empty text.
        changed(invalidate, notify, kListChangeMessage, IID_ISTRINGLISTCONTROLDATA);
    }
    int32_t Length() const override { return static_cast<int32_t>(entries_.size()); }
    PMString GetString(int32_t index) const override {
        return index >= 0 && index < Length() ? entries_[static_cast<size_t>(index)] : PMString();
    }
    // Compares the strings' GetText results and gives the first match, so of duplicate entries
    // only the lowest index is found.
    int32_t GetIndex(const PMString& entry) const override {
        for (int32_t i = 0; i < Length(); ++i)
            if (entries_[static_cast<size_t>(i)].GetText() == entry.GetText()) return i;
        return -1;
    }

private:
    std::vector<PMString> entries_;
};
CREATE_PMINTERFACE(CStringListControlData, kStringListControlDataImpl);

// The selection lives here; the list's text follows it (without a message of its own).
class CDropDownListController : public ControlData<IDropDownListController> {
public:
    using ControlData::ControlData;
    void Select(int32_t index, bool invalidate, bool notify) override {
        InterfacePtr<IStringListControlData> list(this, IID_ISTRINGLISTCONTROLDATA);
        int32_t length = list ? list->Length() : 0;
        // An index outside the list means no selection, as does a boss without a list, whose
        // length counts as 0. A valid selected_ therefore implies a list, which is why the next
        // lines use the pointer without testing it.
        selected_ = index >= 0 && index < length ? index : -1;
        InterfacePtr<ITextControlData> text(this, IID_ITEXTCONTROLDATA);
        if (text) text->SetString(selected_ >= 0 ? list->GetString(selected_) : PMString(), false, false);
        // Sent under the string list's protocol, not one of the controller's own; the message
        // tells a new selection apart from changed entries.
        changed(invalidate, notify, kPopupChangeStateMessage, IID_ISTRINGLISTCONTROLDATA);
    }
    int32_t GetSelected() const override { return selected_; }
    void EnableItem(int32_t index, bool invalidate, bool notify) override { setEnabled(index, true, invalidate, notify); }
    void DisableItem(int32_t index, bool invalidate, bool notify) override { setEnabled(index, false, invalidate, notify); }
    // Items are enabled unless listed in disabled_; an index outside the list is reported as not
    // enabled.
    bool IsItemEnabled(int32_t index) const override {
        InterfacePtr<IStringListControlData> list(this, IID_ISTRINGLISTCONTROLDATA);
        return list && index >= 0 && index < list->Length() &&
               std::find(disabled_.begin(), disabled_.end(), index) == disabled_.end();
    }

private:
    void setEnabled(int32_t index, bool enable, bool invalidate, bool notify) {
        // Erasing first keeps an index in the list at most once, so disabling an item twice still
        // takes only one enabling to undo.
        std::erase(disabled_, index);
        if (!enable) disabled_.push_back(index);
        changed(invalidate, notify, kListChangeMessage, IID_ISTRINGLISTCONTROLDATA);
    }
    int32_t selected_ = -1;
    // Holds positions, not entry texts, in the order the items were disabled.
    std::vector<int32_t> disabled_;
};
CREATE_PMINTERFACE(CDropDownListController, kDropDownListControllerImpl);

// The value is shown as the widget's text; changes are told under the text's protocol.
class CTextValue : public ControlData<ITextValue> {
public:
    using ControlData::ControlData;
    void SetTextFromValue(double value, bool invalidate, bool notify) override {
        value_ = value;
        blank_ = false;
        // The text is set without its own redraw or message, so the call below tells observers
        // once, when number and text already agree.
        showText(UIWidgets::FormatNumber(value));
        changed(invalidate, notify, kTextChangeStateMessage, IID_ITEXTCONTROLDATA);
    }
    // Blank reads as 0, the same as an entered zero; IsBlank tells them apart.
    double GetTextAsValue() const override { return blank_ ? 0 : value_; }
    // Empties the shown text without a redraw or a message. The old number stays in value_ but is
    // hidden until SetTextFromValue ends the blank state.
    void SetBlank() override {
        blank_ = true;
        showText("");
    }
    bool IsBlank() const override { return blank_; }

private:
    // The number itself stays in this object; the text data gets only its display form. A boss
    // without text data still keeps its value.
    void showText(const std::string& text) {
        InterfacePtr<ITextControlData> data(this, IID_ITEXTCONTROLDATA);
        if (data) data->SetString(PMString(text.c_str()), false, false);
    }
    double value_ = 0;
    bool blank_ = false;
};
CREATE_PMINTERFACE(CTextValue, kTextValueImpl);

class CSysFileData : public ControlData<ISysFileData> {
public:
    using ControlData::ControlData;
    void Set(const PMString& path) override {
        path_ = path;
        // Set has no flags, so each call redraws and notifies, even for the path already held.
        changed(true, true, kSysFileChangeMessage, IID_ISYSFILEDATA);
    }
    PMString GetSysFile() const override { return path_; }

private:
    PMString path_;
};
CREATE_PMINTERFACE(CSysFileData, kSysFileDataImpl);

// Keeps no list of its own: each call asks UIWidgets::Children afresh, so an index holds only
// while the children stay the same. Walking a panel with Length and GetWidget builds the vector
// again at every step.
class CPanelControlData : public CPMUnknown<IPanelControlData> {
public:
    explicit CPanelControlData(Boss* boss) : CPMUnknown<IPanelControlData>(boss) {}
    int32_t Length() const override { return static_cast<int32_t>(UIWidgets::Children(this).size()); }
    IControlView* GetWidget(int32_t index) const override {
        std::vector<IControlView*> children = UIWidgets::Children(this);
        return index >= 0 && index < static_cast<int32_t>(children.size()) ? children[static_cast<size_t>(index)] : nullptr;
    }
    // Searches depth first: a child, then what lies inside it, then its next sibling. Depth 0
    // looks at direct children only, and depth 1 also at theirs. With a repeated ID, a match
    // nested in an earlier child wins over a later direct child.
    IControlView* FindWidget(WidgetID id, int32_t depth) const override {
        for (IControlView* child : UIWidgets::Children(this)) {
            if (child->GetWidgetID() == id) return child;
            InterfacePtr<IPanelControlData> nested(child, IID_IPANELCONTROLDATA);
            if (nested && depth > 0)
                if (IControlView* found = nested->FindWidget(id, depth - 1)) return found;
        }
        return nullptr;
    }
    // Looks among the direct children only; a widget nested deeper gives -1, as null does.
    int32_t GetIndex(const IControlView* widget) const override {
        std::vector<IControlView*> children = UIWidgets::Children(this);
        auto it = std::find(children.begin(), children.end(), widget);
        return it == children.end() ? -1 : static_cast<int32_t>(it - children.begin());
    }
};
CREATE_PMINTERFACE(CPanelControlData, kPanelControlDataImpl);

class CWidgetParent : public CPMUnknown<IWidgetParent> {
public:
    explicit CWidgetParent(Boss* boss) : CPMUnknown<IWidgetParent>(boss) {}
    IPMUnknown* GetParent() const override { return UIWidgets::Parent(this); }
    // Starts at the parent, so the widget's own interface is never the answer, and the nearest
    // ancestor that has the interface wins. Null means the top was reached without one.
    IPMUnknown* QueryParentFor(PMIID iid) const override {
        for (IPMUnknown* up = GetParent(); up; up = UIWidgets::Parent(up))
            if (IPMUnknown* found = up->QueryInterface(iid)) return found;
        return nullptr;
    }
};
CREATE_PMINTERFACE(CWidgetParent, kWidgetParentImpl);

}  // namespace
