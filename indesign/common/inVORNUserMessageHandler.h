#pragma once
// The host back end of the log's user messages: translation through the host's string tables,
// the host's alerts, and questions through the user-interface plug-in's services when that
// plug-in is loaded and no modal dialog is open.

#include "dtpUserMessageHandler.h"

class inVORNUserMessageHandler : public dtpUserMessageHandler {
public:
    std::u16string translate(const std::string& keyOrText) override;
    void showAlert(int32_t kind, const std::u16string& text) override;
    // Shown with the key, so that the host's alert records keep it.
    void showKeyedAlert(int32_t kind, const std::string& keyOrText, const std::u16string& text) override;
    bool askUser(const std::string& key, const std::string& button1, const std::string& button2,
                 const std::string& button3, const dtpPageItem* pageItem, int32_t defaultAnswer,
                 int32_t& answer) override;
    bool confirm(const std::u16string& text) override;
    bool confirmOverwrite(const std::u16string& text) override;
    void selectPageItem(const dtpPageItem* pageItem) override;
};
