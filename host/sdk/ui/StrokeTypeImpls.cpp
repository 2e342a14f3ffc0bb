// The stroke-type drop-down's list and the utility that fills, reads and clears it.
#include "CPMUnknown.h"
#include "IControlView.h"
#include "IDropDownListController.h"
#include "IStringListControlData.h"
#include "IStrokeTypeList.h"
#include "IStrokeTypeListUtils.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"

#include <algorithm>

namespace {

// Ties the entries of a stroke-type drop-down to class IDs. The widget carries two parallel lists,
// the names shown and the IDs held here, and an entry's index is the key between them.
// InitStrokeTypeWidget fills both in the same order and selects an entry; GetSelectedStrokeType
// turns the selected index back into an ID. Whoever changes one list must change the other alike,
// or the selection yields the wrong stroke type.
class StrokeTypeList : public CPMUnknown<IStrokeTypeList> {
public:
    explicit StrokeTypeList(Boss* boss) : CPMUnknown<IStrokeTypeList>(boss) {}
    int32_t Length() const override { return static_cast<int32_t>(types_.size()); }
    ClassID GetStrokeType(int32_t index) const override {
        // Any index outside the list, such as -1 for no match, gives kInvalidClass, so callers can
        // pass a selection on unchecked.
        return index >= 0 && index < Length() ? types_[static_cast<size_t>(index)] : kInvalidClass;
    }
    int32_t GetIndex(ClassID strokeType) const override {
        const auto at = std::find(types_.begin(), types_.end(), strokeType);
        return at == types_.end() ? -1 : static_cast<int32_t>(at - types_.begin());
    }
    void Set(const std::vector<ClassID>& strokeTypes) override { types_ = strokeTypes; }

private:
    std::vector<ClassID> types_;
};

class StrokeTypeListUtils : public CPMUnknown<IStrokeTypeListUtils> {
public:
    explicit StrokeTypeListUtils(Boss* boss) : CPMUnknown<IStrokeTypeListUtils>(boss) {}
    const std::vector<StrokeType>& GetStrokeTypes() const override {
        // Built once on the first call, so the returned reference stays valid for later callers.
        // The order here is the order of the drop-down's entries.
        static const std::vector<StrokeType> types{{kSolidPathStrokerBoss, u"Solid"},
                                                   {kThickThinPathStrokerBoss, u"Thick - Thin"},
                                                   {kDashedPathStrokerBoss, u"Dashed"},
                                                   {kDottedPathStrokerBoss, u"Dotted"}};
        return types;
    }
    bool InitStrokeTypeWidget(IControlView* widget, ClassID selected) const override {
        InterfacePtr<IStrokeTypeList> list(widget, IID_ISTROKETYPELIST);
        InterfacePtr<IStringListControlData> entries(widget, IID_ISTRINGLISTCONTROLDATA);
        InterfacePtr<IDropDownListController> choice(widget, IID_IDROPDOWNLISTCONTROLLER);
        // Checked before anything is changed: a widget lacking one of the three interfaces keeps
        // its entries as they were.
        if (!list || !entries || !choice) return false;
        entries->Clear(false, false);
        std::vector<ClassID> ids;
        for (const StrokeType& type : GetStrokeTypes()) {
            entries->AddString(PMString(type.name, false), IStringListControlData::kEnd, false, false);
            ids.push_back(type.id);
        }
        // Must come before the selection, because GetIndex searches the list just set. Selecting
        // the dashed stroke gives index 2; an ID that is not offered gives -1.
        list->Set(ids);
        choice->Select(list->GetIndex(selected), true, false);
        return true;
    }
    ClassID GetSelectedStrokeType(const IControlView* widget) const override {
        InterfacePtr<IStrokeTypeList> list(widget, IID_ISTROKETYPELIST);
        InterfacePtr<IDropDownListController> choice(widget, IID_IDROPDOWNLISTCONTROLLER);
        return list && choice ? list->GetStrokeType(choice->GetSelected()) : kInvalidClass;
    }
    void CleanUpStrokeTypeWidget(IControlView* widget) const override {
        InterfacePtr<IStrokeTypeList> list(widget, IID_ISTROKETYPELIST);
        InterfacePtr<IStringListControlData> entries(widget, IID_ISTRINGLISTCONTROLDATA);
        // Each list is emptied on its own, even when the widget lacks the other. With no IDs left,
        // GetSelectedStrokeType answers kInvalidClass whatever index is still selected.
        if (entries) entries->Clear(false, false);
        if (list) list->Set({});
    }
};

}  // namespace

CREATE_PMINTERFACE(StrokeTypeList, kStrokeTypeListImpl);
CREATE_PMINTERFACE(StrokeTypeListUtils, kStrokeTypeListUtilsImpl);
