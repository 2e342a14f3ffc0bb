#pragma once
// A user for tests: key texts shown as the keys themselves, alerts kept, confirmations answered
// from a queue (yes when it is empty) and kept.

#include "dtpUserMessageHandler.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

class AnsweringUser : public dtpUserMessageHandler {
public:
    AnsweringUser() { install(this); }
    ~AnsweringUser() override { install(nullptr); }
    std::u16string translate(const std::string& key) override { return std::u16string(key.begin(), key.end()); }
    void showAlert(int32_t, const std::u16string& text) override { alerts.push_back(text); }
    bool askUser(const std::string&, const std::string&, const std::string&, const std::string&, const dtpPageItem*,
                 int32_t, int32_t&) override {
        return false;
    }
    bool confirm(const std::u16string& text) override {
        asked.push_back(text);
        const bool answer = answers.empty() || answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    void selectPageItem(const dtpPageItem*) override {}

    // Whether some alert contains the text.
    bool alerted(const std::u16string& part) const {
        return std::any_of(alerts.begin(), alerts.end(),
                           [&](const std::u16string& text) { return text.find(part) != std::u16string::npos; });
    }

    std::deque<bool> answers;
    std::vector<std::u16string> asked;
    std::vector<std::u16string> alerts;
};
