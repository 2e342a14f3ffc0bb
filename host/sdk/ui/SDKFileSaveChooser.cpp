// The file-save chooser's file types.
#include "SDKFileSaveChooser.h"

void SDKFileSaveChooser::AddFilter(uint32_t, const PMString& extension, const PMString&) {
    extensions_.push_back(extension);
}
