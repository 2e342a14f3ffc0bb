// Fuzz target: the application settings as the workspace stores them (one XML start tag), which the
// preferences dialog shows and stores. The text a stored one is written back as is a normal form:
// read and written again it stays the same, so that opening and saving the workspace converge.
#include "FuzzHost.h"
#include "FuzzTarget.h"

#include "dtpVORNAppDataHolder.h"

VORN_FUZZ_TARGET(app_settings) {
    const std::u16string written = dtpVORNAppDataHolder(FuzzText(data, size)).toString();
    FuzzExpect(dtpVORNAppDataHolder(written).toString() == written, "the settings' written text reads back as itself");
}
