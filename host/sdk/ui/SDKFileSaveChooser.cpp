// The file-save chooser, answered from the UI's chooser queue.
#include "SDKFileSaveChooser.h"

#include "HostUI.h"

void SDKFileSaveChooser::AddFilter(uint32_t, const PMString& extension, const PMString&) {
    extensions_.push_back(extension);
}

void SDKFileSaveChooser::ShowDialog() {
    const ChooserRecord& answer =
        HostUI::Current().AnswerChooser({"file save", title_.Translated().GetText(), name_.GetText()});
    chosen_ = answer.chosen;
    path_ = PMString(answer.path, false);
}
