// The headless host's alerts: recorded, and questions answered from a script of answers.
#include "CAlert.h"

#include "HostApp.h"

// Turns each alert into a record and returns its answer at once, so callers never block. The four
// CAlert functions pass their buttons to the current host's recorder; only modal alerts consult
// the queued answers, front first.
int16_t AlertRecorder::Record(AlertRecord::Kind kind, const PMString& message, const std::vector<PMString>& buttons,
                              int16_t defaultButton) {
    // The answer starts as the default button, and stays so unless a queued answer replaces it.
    AlertRecord record{kind, message.Translated().GetText(), message.GetText(), {}, defaultButton};
    for (const PMString& button : buttons)
        if (!button.IsEmpty()) record.buttons.push_back(button.Translated().GetText());
    // An answer with an empty key fits any modal alert. A keyed one at the front holds back those
    // behind it until its alert comes.
    if (kind == AlertRecord::kModal && !answers_.empty() && !answers_.front().key.empty() &&
        answers_.front().key != record.key) {
        mismatches_.push_back(record.key);
    } else if (kind == AlertRecord::kModal && !answers_.empty()) {
        int16_t answer = answers_.front().button;
        // Used up even when out of range. With "Yes", "" and "No", the empty button is dropped: 2
        // means "No", and 3 gives the default.
        answers_.pop_front();
        // An answer naming no button of this alert takes the default.
        if (answer >= 1 && answer <= static_cast<int16_t>(record.buttons.size())) record.answer = answer;
    }
    records_.push_back(record);
    return record.answer;
}

int16_t CAlert::ErrorAlert(const PMString& message) {
    return HostApp::Current()->Alerts().Record(AlertRecord::kError, message, {PMString("OK")}, 1);
}

int16_t CAlert::WarningAlert(const PMString& message) {
    return HostApp::Current()->Alerts().Record(AlertRecord::kWarning, message, {PMString("OK")}, 1);
}

int16_t CAlert::InformationAlert(const PMString& message) {
    return HostApp::Current()->Alerts().Record(AlertRecord::kInformation, message, {PMString("OK")}, 1);
}

int16_t CAlert::ModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                           const PMString& button3, int16_t defaultButton) {
    return HostApp::Current()->Alerts().Record(AlertRecord::kModal, message, {button1, button2, button3},
                                               defaultButton);
}
