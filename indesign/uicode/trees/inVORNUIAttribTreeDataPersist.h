#pragma once
// The persistent options of an attribute tree widget. Streamed as three 16-bit flags (allow drag,
// show check boxes, all groups), each reading as set only when it is exactly 1.

#include "CPMUnknown.h"
#include "IinVORNUIAttribTreeData.h"

class IPMStream;

class inVORNUIAttribTreeDataPersist : public CPMUnknown<IinVORNUIAttribTreeData> {
public:
    using CPMUnknown<IinVORNUIAttribTreeData>::CPMUnknown;

    void setAllowDrag(bool allow) override { SetPersistent(allowDrag, allow); }
    bool getAllowDrag() const override { return allowDrag; }
    void setShowCheckBoxes(bool show) override { SetPersistent(showCheckBoxes, show); }
    bool getShowCheckBoxes() const override { return showCheckBoxes; }
    void setAllGroups(bool all) override { SetPersistent(allGroups, all); }
    bool getAllGroups() const override { return allGroups; }

    void ReadWrite(IPMStream* stream, ImplementationID);

private:
    bool allowDrag = false;
    bool showCheckBoxes = false;
    bool allGroups = false;
};
