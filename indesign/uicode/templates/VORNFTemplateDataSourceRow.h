#pragma once
// The frame row of a product template frame's data source: the mounted object, its children under a
// node filter, or an object reached through one of the server's reference types.

#include "VORNFTemplateWidgetRow.h"

#include <string>
#include <vector>

namespace VORNFTemplate {

class DataSourceRow : public DropDownListWithIDRow {
public:
    DataSourceRow();
    bool isEditable(TemplateRowContext& context) const override;
    // Hidden without a suite or outside a product template; the list is built anew unless its own
    // drop-down caused the update.
    bool adaptToState(TemplateRowContext& context) override;
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeSelection(dtpVORNPageItemDataHolder& data) override;

    // The drop-down's first two entries.
    enum : int32_t { kMountObjectIndex = 0, kMountChildrenIndex = 1 };

private:
    void buildList();

    std::vector<std::u16string> assetReferenceTypes_;  // of the list last built
};

// The reference type under which a frame mounts the object's children.
const std::u16string& pseudoChildrenType();

}  // namespace VORNFTemplate
