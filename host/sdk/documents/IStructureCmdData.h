#pragma once
// The arguments of the structure commands (layers, spreads, pages, sections, columns, page size).
// Settings the stand-in has no use for (guides, colours) are taken in the callers' form and kept
// nowhere.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ISection.h"
#include "PMRect.h"
#include "PMString.h"
#include "UIDRef.h"

#include <vector>

// New layer: the document's layer list, the name and the layer's flags.
class INewLayerCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_INEWLAYERCMDDATA.value };
    struct Settings {
        UIDRef layerList;
        PMString name;
        bool visible = true;
        bool locked = false;
        bool userLayer = true;
        bool printable = true;
    };
    virtual void Set(const UIDRef& layerList, const PMString& name, bool visible, bool locked, bool guidesVisible,
                     bool guidesLocked, int32_t colour, bool printable, bool userLayer) = 0;
    virtual const Settings& Get() const = 0;
};

// Two layers: the source whose content is duplicated and the layer that receives the copies.
class ILayerPairCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILAYERPAIRCMDDATA.value };
    virtual void Set(const UIDRef& source, const UIDRef& target) = 0;
    virtual UIDRef GetSource() const = 0;
    virtual UIDRef GetTarget() const = 0;
};

// Size of a new page: that of the page beside it, or the document's page setup.
enum PageSizeChoice : int32_t { kPMPageSizeDefault = 0, kPMPageSizeNeighbor = 1 };

// New pages: the spread, how many, where in the spread (-1: at the end).
class IPageCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPAGECMDDATA.value };
    struct Settings {
        UIDRef spread;
        int32_t count = 1;
        int32_t position = -1;
        PageSizeChoice size = kPMPageSizeNeighbor;
    };
    // The two settings after the position are accepted for the callers' form.
    virtual void Set(const UIDRef& spread, int32_t count, int32_t position, int32_t, int32_t, PageSizeChoice size) = 0;
    virtual const Settings& Get() const = 0;
};

// The master spread new pages or spreads get; kInvalidUIDRef for none.
class IApplyMasterCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IAPPLYMASTERCMDDATA.value };
    virtual void SetApplyMasterCmdData(const UIDRef& master, int32_t options) = 0;
    virtual UIDRef GetMaster() const = 0;
};

// New spreads: the document, how many, where (-1: at the end), and pages per spread.
class INewSpreadCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_INEWSPREADCMDDATA.value };
    struct Settings {
        UIDRef document;
        int32_t count = 1;
        int32_t position = -1;
        int32_t pagesPerSpread = 1;
    };
    // The settings between the position and the page count and after it are accepted for the
    // callers' form.
    virtual void Set(const UIDRef& document, int32_t count, int32_t position, int32_t, int32_t pagesPerSpread,
                     int32_t, int32_t, int32_t, int32_t) = 0;
    virtual const Settings& Get() const = 0;
};

// The binding of new spreads: the index of their first right-hand page; -1 for the default.
class IBindingLocationData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IBINDINGLOCATIONDATA.value };
    virtual void Set(int32_t binding) = 0;
    virtual int32_t Get() const = 0;
};

// Duplicate spread: the spread copied and the spread (of any document) that receives its content.
class ISpreadPairCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISPREADPAIRCMDDATA.value };
    virtual void Set(const UIDRef& source, const UIDRef& target) = 0;
    virtual UIDRef GetSource() const = 0;
    virtual UIDRef GetTarget() const = 0;
};

// New settings of a section.
class ISectionCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISECTIONCMDDATA.value };
    struct Settings {
        UIDRef sectionList;
        UID startPage = kInvalidUID;
        int32_t startNumber = 0;
        PMString prefix;
        PMString marker;
        ISection::NumberingStyle style = ISection::kArabic;
        bool continueNumbering = false;
        bool includePrefix = false;
    };
    // The last setting is accepted for the callers' form.
    virtual void Set(const UIDRef& sectionList, UID startPage, int32_t startNumber, const PMString& prefix,
                     const PMString& marker, ISection::NumberingStyle style, bool continueNumbering, bool) = 0;
    virtual void SetIncludePrefix(bool includePrefix) = 0;
    virtual const Settings& Get() const = 0;
};

// Column guides of pages: start/end pairs from the margin, and whether they are horizontal bands.
class IPageColumnsCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPAGECOLUMNSCMDDATA.value };
    // The two settings after the direction are accepted for the callers' form.
    virtual void SetColumnData(const std::vector<double>& positions, bool horizontalBands, bool, bool) = 0;
    virtual const std::vector<double>& GetPositions() const = 0;
    virtual bool IsHorizontalBands() const = 0;
};

// The page size of a whole document.
class IPageSizeCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPAGESIZECMDDATA.value };
    virtual void Set(const UIDRef& document, const PMPoint& size) = 0;
    virtual UIDRef GetDocument() const = 0;
    virtual PMPoint GetSize() const = 0;
};
