// The group helper on the host.

#include "inVORNPageItemGroupHelper.h"

#include "dtpPageItem.h"
#include "inVORNLogicUtils.h"

void inVORNPageItemGroupHelper::setPageItemIDData(const dtpPageItemIDData& id) { fItem = inVORNLogicUtils::getUIDRef(id); }
