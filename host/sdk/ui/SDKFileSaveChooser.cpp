// The file-save chooser's file types and its question before a file is replaced.
#include "SDKFileSaveChooser.h"

#include "CAlert.h"

#include <filesystem>

void SDKFileSaveChooser::AddFilter(uint32_t, const PMString& extension, const PMString&) {
    // Only the extension is kept; the type code and the description are ignored.
    extensions_.push_back(extension);
}

void SDKFileSaveChooser::ShowDialog() {
    Answer(name_.GetText());
    if (!IsChosen()) return;
    // The error code keeps is_regular_file from throwing: a path that cannot be examined counts as
    // no regular file, so it stays chosen without a question.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(GetPath().GetText()), ec)) return;
    const PMString question(u"\u201c" + GetPath().GetText() + u"\u201d already exists. Do you want to replace it?", false);
    if (CAlert::ModalAlert(question, PMString(u"Replace", false), PMString(u"Cancel", false), PMString(), kDoNotReplace) !=
        kReplace)
        Withdraw();
}
