#pragma once
// The host's folder chooser, answered like the file-save chooser from the UI's chooser queue.

#include "SDKChooser.h"

class SDKFolderChooser : public SDKChooser {
public:
    SDKFolderChooser() : SDKChooser("folder") {}
    void ShowDialog() { Answer(); }
};
