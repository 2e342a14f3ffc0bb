// The folder chooser, answered from the UI's chooser queue.
#include "SDKFolderChooser.h"

#include "HostUI.h"

void SDKFolderChooser::ShowDialog() {
    const ChooserRecord& answer = HostUI::Current().AnswerChooser({"folder", title_.Translated().GetText(), {}});
    chosen_ = answer.chosen;
    path_ = PMString(answer.path, false);
}
