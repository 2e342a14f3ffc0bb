#pragma once
// The host's file-save chooser. The headless host shows nothing: the answer (a path, or a cancel)
// comes from the UI's chooser queue, and the chooser is recorded with the proposed name.

#include "SDKChooser.h"

#include <vector>

class SDKFileSaveChooser : public SDKChooser {
public:
    SDKFileSaveChooser() : SDKChooser("file save") {}
    void SetFilename(const PMString& name) { name_ = name; }
    // One file type: the host's type code, the extension and its description.
    void AddFilter(uint32_t fileType, const PMString& extension, const PMString& description);
    void ShowDialog() { Answer(name_.GetText()); }

private:
    PMString name_;
    std::vector<PMString> extensions_;
};
