#pragma once
// The application's tagged-text export preferences: two settings. Under (4, 1) the export writes the
// short tag names ("<pstyle:"); under any other pair the long ones ("<ParaStyle:").

#include "IPMUnknown.h"
#include "TextIDs.h"

class ITaggedTextExportPrefs : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITAGGEDTEXTEXPORTPREFS.value };
    static constexpr int32_t kShortFormFirst = 4;
    static constexpr int32_t kShortFormSecond = 1;
    virtual int32_t GetFirst() const = 0;
    virtual int32_t GetSecond() const = 0;
    virtual void Set(int32_t first, int32_t second) = 0;
};
