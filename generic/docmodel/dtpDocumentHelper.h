#pragma once
// The host document as host-independent code sees it, implemented by the host side. Only the
// operations generic code calls so far are declared here.

#include "dtpBaseClass.h"

#include <cstdint>
#include <memory>

class dtpPageItemIterator;
struct dtpPageItemIteratorOptions;

class dtpDocumentHelper : public dtpBaseClass {
public:
    // Bounds of the spread with that index (counted from 0).
    virtual bool getPasteboardDimensions(double& top, double& left, double& right, double& bottom,
                                         int32_t spreadIndex) = 0;
    // Points to millimetres, in place.
    virtual void convertDTPToMillimetres(double& value) = 0;
    virtual int32_t getPagesPerSpread() = 0;
    // A walk over the top-level items of one spread; null when there is no such spread.
    virtual std::unique_ptr<dtpPageItemIterator> createPageItemIteratorForNthSpread(
        const dtpPageItemIteratorOptions& options, int32_t spreadIndex) = 0;
};
