#pragma once
// The targets of the concrete selections: what the concrete suites on the same boss work on.

#include "IPMUnknown.h"
#include "ISelectionManager.h"
#include "SelectionIDs.h"
#include "UIDRef.h"

class ILayoutTarget : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILAYOUTTARGET.value };
    // Option bits the callers pass; the stand-in's list is the same for all of them.
    enum : int32_t { kNoOption = 0, kStripStandOffs = 1 };
    // The selected page items, in the order they were selected.
    virtual UIDList GetUIDList(int32_t options) const = 0;
};

class ITableTarget : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITABLETARGET.value };
    // The table model of the selection; UIDRef::gNull when none.
    virtual UIDRef GetModel() const = 0;
    virtual GridArea GetRange() const = 0;
};

// Whether what the concrete selection holds may be edited (a locked story may not).
class IEditSelectionTest : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IEDITSELECTIONTEST.value };
    virtual bool CanEditSelection() const = 0;
};

// The concrete suites that implement an interface for the kinds of the current selection, in the
// order layout, table, text; on the abstract selection.
class IIntegratorTarget : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINTEGRATORTARGET.value };
    // Not counted; they live as long as the selection does not change.
    virtual std::vector<IPMUnknown*> GetTarget(PMIID iid) const = 0;
};

// A plug-in's extension of a concrete selection: told when the selection starts and ends, and of
// every change.
class ISelectionExtension : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISELECTIONEXTENSION.value };
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
    virtual void SelectionChanged() = 0;
    virtual void SelectionAttributeChanged() = 0;
};
