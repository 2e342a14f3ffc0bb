// What the concrete selection suites share: page-item data over the template target, place marks,
// frame IDs and the tests of enclosing groups.
#include "inVORNUISuiteCSB.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "ICommand.h"
#include "IHierarchy.h"
#include "IPageItemUtils.h"
#include "ISelectionTargets.h"
#include "IXMLElement.h"
#include "IXMLReferenceData.h"
#include "IXMLStructure.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "TextIDs.h"
#include "dtpLog.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNUIUtils.h"

namespace {

// The tag text that marks a table the server fills, and the shortest tag that can hold it.
constexpr char16_t kServerTableTag[] = u"VORNTABLE";
// The length without the closing null, 9 here.
constexpr size_t kServerTableTagLength = std::char_traits<char16_t>::length(kServerTableTag);

// The logic plug-in's set-data command writing the record to the items.
ErrorCode setPageItemData(const UIDList& items, const dtpVORNPageItemDataHolder& data) {
    InterfacePtr<ICommand> setDataCmd(CmdUtils::CreateCommand(kinVORNSetPageItemDataCmdBoss));
    if (!DTP_ASSERT(setDataCmd)) return kFailure;
    InterfacePtr<IinVORNPageItemData> setData(setDataCmd, IID_IINVORNPAGEITEMDATA);
    if (!DTP_ASSERT(setData)) return kFailure;
    // The command carries the record in the same interface the items store theirs in, and the item
    // list names the receivers. Both have to be set before the command is processed.
    setData->set(data);
    setDataCmd->SetItemList(items);
    return CmdUtils::ProcessCommand(setDataCmd.get());
}

}  // namespace

void inVORNUISuiteCSB::getinVORNPageItemData(dtpVORNPageItemDataHolder& data) {
    const UIDList target = getTemplateTarget();
    if (target.IsEmpty()) return;
    InterfacePtr<IinVORNPageItemData> stored(target.GetRef(0), IID_IINVORNPAGEITEMDATA);
    // An item may have the interface but no record yet; get() is then null and the caller's record
    // keeps its content.
    if (DTP_ASSERT(stored) && stored->get()) data = *stored->get();
}

ErrorCode inVORNUISuiteCSB::applyinVORNPageItemData(const dtpVORNPageItemDataHolder& data) {
    // One command serves the whole target, as every item gets the same record.
    return setPageItemData(getTemplateTarget(), data);
}

// Goes item by item: the stored record is copied, edit changes the copy, and a command of its own
// writes it back. An error returns at once while earlier items are already written; taking those
// back is up to the sequence that the abstract suite holds open around this call.
ErrorCode inVORNUISuiteCSB::editinVORNPageItemData(const PageItemDataEdit& edit) {
    const UIDList target = getTemplateTarget();
    for (int32_t i = 0; i < target.Length(); ++i) {
        InterfacePtr<IinVORNPageItemData> stored(target.GetRef(i), IID_IINVORNPAGEITEMDATA);
        if (!DTP_ASSERT(stored)) return kFailure;
        // An item without a record is edited from a default one, so edit can rely on getting a
        // record.
        dtpVORNPageItemDataHolder record = stored->get() ? *stored->get() : dtpVORNPageItemDataHolder();
        // Unchanged items cost no command.
        if (!edit(record)) continue;
        UIDList one(target.GetDataBase());
        one.Append(target[i]);
        if (ErrorCode result = setPageItemData(one, record); result != kSuccess) return result;
    }
    return kSuccess;
}

bool inVORNUISuiteCSB::canSetFrameIDTo(const std::u16string& frameID) {
    InterfacePtr<IinVORNLogicDocCmd> cmd(inVORNUIUtils::queryDocCommand());
    if (!DTP_ASSERT(cmd)) return false;
    const UIDList target = getTemplateTarget();
    for (int32_t i = 0; i < target.Length(); ++i)
        if (!cmd->canSetFrameID(target.GetRef(i), frameID)) return false;
    // An empty target ends here too, as no item refused the ID.
    return true;
}

bool inVORNUISuiteCSB::isMarkedPlaceOf(const dtpVORNObjectRef& object) {
    InterfacePtr<IinVORNLogicDocCmd> cmd(inVORNUIUtils::queryDocCommand());
    if (!DTP_ASSERT(cmd)) return false;
    const UIDList target = getTemplateTarget();
    // An empty target is a place of nothing, so it is ruled out before the command is asked.
    return !target.IsEmpty() && cmd->isMarkedPlaceOf(object, target);
}

void inVORNUISuiteCSB::markAsPlaceOf(const dtpVORNObjectRef& object) {
    InterfacePtr<IinVORNLogicDocCmd> cmd(inVORNUIUtils::queryDocCommand());
    if (DTP_ASSERT(cmd)) cmd->markAsPlace(object, getTemplateTarget());
}

// The first item that is not a rectangular box settles the answer; an empty target gives true.
bool inVORNUISuiteCSB::isRectangularBox() {
    InterfacePtr<IinVORNLogicDocCmd> cmd(inVORNUIUtils::queryDocCommand());
    if (!DTP_ASSERT(cmd)) return false;
    const UIDList target = getTemplateTarget();
    for (int32_t i = 0; i < target.Length(); ++i)
        if (!cmd->isRectangularBox(target.GetRef(i))) return false;
    return true;
}

// Visits the groups around each target item from the inside out, beginning at the item's parent,
// so an item that is itself a group is not visited for its own sake. A group around two target
// items is visited once for each. The result is false when visit ended the walk or the page-item
// utilities are missing, and true when every climb reached its end.
template <class Visit>
bool inVORNUISuiteCSB::forEachEnclosingGroup(const UIDList& target, Visit visit) {
    Utils<IPageItemUtils> pageItemTypeUtils;
    if (!DTP_ASSERT(pageItemTypeUtils)) return false;
    IDataBase* db = target.GetDataBase();
    for (int32_t i = 0; i < target.Length(); ++i) {
        InterfacePtr<IHierarchy> hierarchy(db, target.At(i), IID_IHIERARCHY);
        // Up the parents: a page item's ancestors end at its spread, whose parent is the document.
        for (UID parent = hierarchy ? hierarchy->GetParentUID() : kInvalidUID; parent != kInvalidUID;) {
            const UIDRef enclosing(db, parent);
            // Ancestors that are not groups are climbed past without calling visit.
            if (pageItemTypeUtils->GetPageType(enclosing) == IPageItemUtils::kGroup && !visit(enclosing)) return false;
            InterfacePtr<IHierarchy> up(enclosing, IID_IHIERARCHY);
            parent = up ? up->GetParentUID() : kInvalidUID;
        }
    }
    return true;
}

// The flag set by the visitor carries the answer, because the walk's own false can also mean that
// the utilities are missing.
bool inVORNUISuiteCSB::isInsideGroup() {
    const UIDList target = getTemplateTarget();
    if (target.IsEmpty()) return false;
    bool inside = false;
    forEachEnclosingGroup(target, [&inside](const UIDRef&) {
        inside = true;
        // Ends the walk, since one group is enough.
        return false;
    });
    return inside;
}

// Every group around every target item must have a record whose attribute names no source. For an
// item in group B inside group A both are tested, B first; an item outside all groups passes.
bool inVORNUISuiteCSB::isDeleteNoContentEnabled() {
    const UIDList target = getTemplateTarget();
    if (target.IsEmpty()) return false;
    return forEachEnclosingGroup(target, [](const UIDRef& group) {
        InterfacePtr<IinVORNPageItemData> data(group, IID_IINVORNPAGEITEMDATA);
        // A group without a record counts as a no and ends the walk.
        if (!DTP_ASSERT(data) || !data->get()) return false;
        return data->get()->attribute.sourceRef.id.empty();
    });
}

bool inVORNUISuiteCSB::hostCanEdit() {
    InterfacePtr<IEditSelectionTest> editTest(this, IID_IEDITSELECTIONTEST);
    return DTP_ASSERT(editTest) && editTest->CanEditSelection();
}

// Follows the table model to its XML reference, the element there and that element's tag; a link
// missing on the way means it is not a server table.
bool inVORNUISuiteCSB::isServerTable(const UIDRef& tableModel) {
    InterfacePtr<IXMLReferenceData> xmlRefData(tableModel, IID_IXMLREFERENCEDATA);
    if (!DTP_ASSERT(xmlRefData)) return false;
    const UIDRef reference = xmlRefData->GetReference();
    // A table without an XML element is an ordinary case, so it is answered without an assertion.
    if (reference.GetUID() == kInvalidUID) return false;
    InterfacePtr<IXMLElement> xmlElement(reference, IID_IXMLELEMENT);
    if (!DTP_ASSERT(xmlElement)) return false;
    InterfacePtr<IXMLTag> tag(reference.GetDataBase(), xmlElement->GetTagUID(), IID_IXMLTAG);
    const std::u16string name = tag ? tag->GetName() : std::u16string();
    // The text may stand anywhere in the name, in capitals: "MyVORNTABLE2" matches, "vorntable"
    // does not.
    return name.size() >= kServerTableTagLength && name.find(kServerTableTag) != std::u16string::npos;
}
