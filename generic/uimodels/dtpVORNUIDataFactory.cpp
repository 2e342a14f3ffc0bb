// The session front's maker of icon records.
#include "dtpVORNUIDataFactory.h"

#include "dtpVORNUIData.h"

namespace dtpVORNIconUtils {

std::unique_ptr<dtpUIDBFacade::UIData> dtpVORNUIDataFactory::make(const std::vector<uint8_t>& imageFile) {
    return std::make_unique<dtpVORNUIData>(imageFile);
}

}  // namespace dtpVORNIconUtils
