#pragma once
// The host's folder chooser, answered like the file-save chooser from the UI's chooser queue.

#include "PMString.h"

class SDKFolderChooser {
public:
    void SetTitle(const PMString& title) { title_ = title; }
    void ShowDialog();
    bool IsChosen() const { return chosen_; }
    PMString GetPath() const { return path_; }

private:
    PMString title_;
    bool chosen_ = false;
    PMString path_;
};
