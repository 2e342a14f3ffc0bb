// The choosers' answer from the UI's chooser queue.
#include "SDKChooser.h"

#include "HostUI.h"

void SDKChooser::Answer(const std::u16string& proposedName) {
    const ChooserRecord& answer = HostUI::Current().AnswerChooser({kind_, title_.Translated().GetText(), proposedName});
    chosen_ = answer.chosen;
    path_ = PMString(answer.path, false);
}
