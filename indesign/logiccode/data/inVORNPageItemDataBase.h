#pragma once
// The page-item data interface over its record, persistent on page items or plain on the command.

#include "IinVORNPageItemData.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNRecordData.h"

template <bool Persistent>
class inVORNPageItemDataBase : public inVORNRecordData<IinVORNPageItemData, dtpVORNPageItemDataHolder, Persistent, true> {
public:
    explicit inVORNPageItemDataBase(Boss* boss)
        : inVORNRecordData<IinVORNPageItemData, dtpVORNPageItemDataHolder, Persistent, true>(boss) {}
    bool getFitHeightToContent() const override { return this->fRecord.fitHeightToContent; }
    void setFitHeightToContent(bool fit) override {
        if (fit == this->fRecord.fitHeightToContent) return;
        this->announceChange();
        this->fRecord.fitHeightToContent = fit;
    }
};
