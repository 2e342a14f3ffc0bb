#pragma once
// The data of the graphics commands: importing a file and placing an item into a graphic frame.

#include "GraphicIDs.h"
#include "IPMUnknown.h"
#include "PMRect.h"
#include "UIDRef.h"

#include <string>

class IDataBase;

// Import: the database that receives the graphic and the file's URI ("file://" form).
class IImportCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IIMPORTCMDDATA.value };
    enum UIFlags : int32_t { kFullUI = 0, kSuppressUI = 1 };
    virtual void Set(IDataBase* db, const std::string& uri, UIFlags flags = kSuppressUI) = 0;
    virtual IDataBase* GetDataBase() const = 0;
    virtual const std::string& GetURI() const = 0;
};

// Place into a graphic frame: the frame, and the two corners (pasteboard coordinates) the item
// is to fill.
class IPlacePIData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPLACEPIDATA.value };
    virtual void Set(const UIDRef& frame, const PMPoint& topLeft, const PMPoint& bottomRight) = 0;
    virtual UIDRef GetFrame() const = 0;
    virtual PMRect GetBounds() const = 0;
};
