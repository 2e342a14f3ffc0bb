#pragma once
// The session front's maker of icon records: a dtpVORNUIData holding a copy of the image file's
// bytes, not yet decoded. Hand it to dtpUIDBFacade::getUIData.

#include "dtpUIDBFacade.h"

namespace dtpVORNIconUtils {

class dtpVORNUIDataFactory : public dtpUIDBFacade::UIDataFactory {
public:
    std::unique_ptr<dtpUIDBFacade::UIData> make(const std::vector<uint8_t>& imageFile) override;
};

}  // namespace dtpVORNIconUtils
