#pragma once
// The page-item interface that another plug-in may add to host page items (outside this system).
// The logic plug-in calls it only when an item carries it and relies on no effect of it.

#include "IPMUnknown.h"

constexpr PMIID IID_IVORNFOREIGNPAGEITEM{0xa7901};

class IVORNForeignPageItem : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IVORNFOREIGNPAGEITEM.value };
    // A split is about to create a new frame part whose top is this (points).
    virtual void beforeSplit(double splitTop) = 0;
    // The item's split mode ("CS" not 0) and whether its height follows its content ("FH").
    virtual void syncItemDataState(bool splits, bool heightFollowsContent) = 0;
    // The host item is about to be deleted.
    virtual void beforeDelete() = 0;
};
