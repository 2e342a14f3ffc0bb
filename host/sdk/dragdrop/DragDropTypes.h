#pragma once
// What a drag carries and how a target answers: flavours, the offered data of a drag, the
// data-exchange and target responses.

#include <cstdint>
#include <vector>

using PMFlavor = uint32_t;

namespace DragDrop {
enum eCommandType : int32_t { kDrop = 0 };

// Whether data of a flavour can be exchanged, and which.
struct DataExchangeResponse {
    bool canDo = false;
    PMFlavor flavor = 0;
    bool CanDo() const { return canDo; }
};

// A target's answer while the drag hovers over it.
struct TargetResponse {
    DataExchangeResponse response;
    int32_t operation = 0;  // 1: the drop copies
    int32_t options = 0;
    bool CanAccept() const { return response.CanDo(); }
};
inline const TargetResponse kWontAcceptTargetResponse{};
}  // namespace DragDrop

// One item of a drag and the flavours promised on it.
class PMDataObject {
public:
    void PromiseFlavor(PMFlavor flavor, uint32_t /*flags*/) { flavors_.push_back(flavor); }
    const std::vector<PMFlavor>& Flavors() const { return flavors_; }

private:
    std::vector<PMFlavor> flavors_;
};

// The items of a drag, as a target asks them.
class DataObjectIterator {
public:
    explicit DataObjectIterator(const std::vector<PMDataObject>& items) : items_(items) {}
    // Can do when every item of the drag promised the flavour.
    DragDrop::DataExchangeResponse FlavorExistsWithPriorityInAllObjects(PMFlavor flavor) const {
        bool all = !items_.empty();
        for (const PMDataObject& item : items_) {
            bool promised = false;
            for (PMFlavor f : item.Flavors()) promised = promised || f == flavor;
            all = all && promised;
        }
        return {all, flavor};
    }

private:
    const std::vector<PMDataObject>& items_;
};
