#pragma once
// A host document as the document model sees it. Declared here with what the records call;
// the document model implements it over a document helper.

#include "dtpBaseClass.h"
#include "dtpFrameUpdateData.h"

class dtpDocument : public dtpBaseClass {
public:
    // Walks the page items, prefetches what they show and keeps what differs from the server
    // (compareFrameUpdateDataWithDB); an empty map when nothing was collected.
    virtual dtpFrameUpdateDataMap collectFrameUpdateData(bool writeBack) = 0;
};
