#pragma once
// The publication tree's display mode, streamed as a signed 16-bit number.

#include "CPMUnknown.h"
#include "IinVORNUIPublicationTreeData.h"

class IPMStream;

class inVORNUIPublicationTreeDataPersist : public CPMUnknown<IinVORNUIPublicationTreeData> {
public:
    explicit inVORNUIPublicationTreeDataPersist(Boss* boss) : CPMUnknown<IinVORNUIPublicationTreeData>(boss) {}
    void set(int32_t mode) override;
    int32_t get() const override { return mode_; }
    void ReadWrite(IPMStream* stream, ImplementationID);

private:
    int32_t mode_ = 0;
};
