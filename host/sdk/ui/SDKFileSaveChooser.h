#pragma once
// The host's file-save chooser. The headless host shows nothing: the answer (a path, or a cancel)
// comes from the UI's chooser queue, and the chooser is recorded.

#include "PMString.h"

#include <vector>

class SDKFileSaveChooser {
public:
    void SetTitle(const PMString& title) { title_ = title; }
    void SetFilename(const PMString& name) { name_ = name; }
    // One file type: the host's type code, the extension and its description.
    void AddFilter(uint32_t fileType, const PMString& extension, const PMString& description);
    void ShowDialog();
    bool IsChosen() const { return chosen_; }
    // The chosen path (UTF-8 as PMString); empty when none was chosen.
    PMString GetPath() const { return path_; }

private:
    PMString title_, name_;
    std::vector<PMString> extensions_;
    bool chosen_ = false;
    PMString path_;
};
