#pragma once
// The command that sets the host's tagged-text export preferences to the form the tagged-text
// merge reads, and a second one that restores them, with its data: the settings found before.
//
//   inVORNExportPrefsScope prefs;     // set for the export
//   if (!prefs.isSet()) return ...;
//   ... export ...                    // restored when prefs goes (unless "leaveTaggedTextSet")

#include "IPMUnknown.h"
#include "inVORNLogicID.h"

class IinVORNTTExportPrefsData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNTTEXPORTPREFSDATA.value };
    // With restore the command sets first and second, else the merge's form; after it ran they
    // hold the values found.
    virtual void set(int32_t first, int32_t second, bool restore) = 0;
    virtual int32_t getFirst() const = 0;
    virtual int32_t getSecond() const = 0;
    virtual bool getRestore() const = 0;
};

// Sets the preferences on construction and restores them when it goes, unless the dynamic switch
// "leaveTaggedTextSet" is set.
class inVORNExportPrefsScope {
public:
    inVORNExportPrefsScope();
    ~inVORNExportPrefsScope();
    inVORNExportPrefsScope(const inVORNExportPrefsScope&) = delete;
    inVORNExportPrefsScope& operator=(const inVORNExportPrefsScope&) = delete;
    bool isSet() const { return fSet; }

private:
    bool fSet = false;
    int32_t fFirst = 0, fSecond = 0;
};
