#pragma once
// The host's alerts. The headless host shows nothing: every alert is recorded, and questions are
// answered from a script of answers (the default button when the script is empty).

#include "PMString.h"

#include <deque>
#include <string>
#include <vector>

class CAlert {
public:
    // Each answers the button chosen, 1-based; the three plain alerts have one button "OK".
    static int16_t ErrorAlert(const PMString& message);
    static int16_t WarningAlert(const PMString& message);
    static int16_t InformationAlert(const PMString& message);
    // Up to three buttons (empty ones are left out); defaultButton is 1-based.
    static int16_t ModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                              const PMString& button3, int16_t defaultButton);
};

struct AlertRecord {
    enum Kind { kError, kWarning, kInformation, kModal };
    Kind kind;
    std::u16string message;
    std::u16string key;  // the message as given, before translation
    std::vector<std::u16string> buttons;
    int16_t answer;
};

class AlertRecorder {
public:
    // The answer of the next modal alert: a button number, 1-based. With a key, the answer is
    // meant for an alert of that message key: another alert leaves it queued, takes its default and
    // is noted as a mismatch.
    void QueueAnswer(int16_t button, std::u16string key = {}) { answers_.push_back({button, std::move(key)}); }
    const std::vector<AlertRecord>& Records() const { return records_; }
    size_t PendingAnswers() const { return answers_.size(); }
    const std::vector<std::u16string>& Mismatches() const { return mismatches_; }
    void Clear() {
        records_.clear();
        answers_.clear();
        mismatches_.clear();
    }
    int16_t Record(AlertRecord::Kind kind, const PMString& message, const std::vector<PMString>& buttons,
                   int16_t defaultButton);

private:
    struct Answer {
        int16_t button;
        std::u16string key;
    };
    std::deque<Answer> answers_;
    std::vector<AlertRecord> records_;
    std::vector<std::u16string> mismatches_;
};
