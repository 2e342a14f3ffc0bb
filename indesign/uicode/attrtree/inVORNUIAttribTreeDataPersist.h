#pragma once
// The persistent options of an attribute tree widget. Streamed as three 16-bit flags (expand
// attributes, which is also the drag permission; show check boxes; all groups), each reading as set
// only when it is exactly 1.

#include "CPMUnknown.h"
#include "IinVORNUIAttribTreeData.h"

class IPMStream;

class inVORNUIAttribTreeDataPersist : public CPMUnknown<IinVORNUIAttribTreeData> {
public:
    using CPMUnknown<IinVORNUIAttribTreeData>::CPMUnknown;

    void setExpandAttributes(bool expand) override { SetPersistent(expandAttributes, expand); }
    bool getExpandAttributes() const override { return expandAttributes; }
    void setShowCheckBoxes(bool show) override { SetPersistent(showCheckBoxes, show); }
    bool getShowCheckBoxes() const override { return showCheckBoxes; }
    void setAllGroups(bool all) override { SetPersistent(allGroups, all); }
    bool getAllGroups() const override { return allGroups; }

    void ReadWrite(IPMStream* stream, ImplementationID);
    // The stream form of the three options, for a view resource's initial data.
    static void writeOptions(IPMStream& stream, bool expandAttributes, bool showCheckBoxes, bool allGroups);

private:
    bool expandAttributes = false;
    bool showCheckBoxes = false;
    bool allGroups = false;
};
