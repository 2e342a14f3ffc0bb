#pragma once
// The host's file-save chooser. The headless host shows nothing: the answer (a path, or a cancel)
// comes from the UI's chooser queue, and the chooser is recorded with the proposed name. As a
// desktop's save chooser does, it asks before a chosen file that exists is replaced.

#include "SDKChooser.h"

#include <vector>

class SDKFileSaveChooser : public SDKChooser {
public:
    // The question's buttons: the first replaces, the second (the default) chooses nothing.
    enum ReplaceAnswer : int16_t { kReplace = 1, kDoNotReplace = 2 };

    SDKFileSaveChooser() : SDKChooser("file save") {}
    void SetFilename(const PMString& name) { name_ = name; }
    // One file type: the host's type code, the extension and its description.
    void AddFilter(uint32_t fileType, const PMString& extension, const PMString& description);
    // Takes the answer; a chosen path that names a file (or a link to one) is kept only when the
    // question "... already exists. Do you want to replace it?" is answered kReplace.
    void ShowDialog();

private:
    PMString name_;
    std::vector<PMString> extensions_;
};
