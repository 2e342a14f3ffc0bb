#pragma once
// What the log's user-message operations need of the host: translating string keys and
// showing alerts and questions. The host plug-in installs its own handler; until then (and in
// headless runs) the recorder keeps every message and answers with the default button.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class dtpPageItem;

class dtpUserMessageHandler {
public:
    virtual ~dtpUserMessageHandler() = default;

    // The text of a string key; a text that is not a key comes back unchanged.
    virtual std::u16string translate(const std::string& keyOrText) = 0;
    // kind 0 error, 1 warning, other information; the text is shown as it is.
    virtual void showAlert(int32_t kind, const std::u16string& text) = 0;
    // The alert of a string key (or a plain text) whose translation is text; shown as showAlert
    // shows it unless the host keeps alerts by their key.
    virtual void showKeyedAlert(int32_t kind, const std::string& keyOrText, const std::u16string& text) {
        showAlert(kind, text);
    }
    // Asks the user-interface plug-in's question with up to three buttons; false when no user can
    // be asked, and answer then stays untouched.
    virtual bool askUser(const std::string& key, const std::string& button1, const std::string& button2,
                         const std::string& button3, const dtpPageItem* pageItem, int32_t defaultAnswer,
                         int32_t& answer) = 0;
    // Modal OK (default) / Cancel alert; true for OK.
    virtual bool confirm(const std::u16string& text) = 0;
    // A question whose yes replaces a file: no unless the user says yes, so that a run nobody
    // answers keeps what is there. By default asked as confirm asks.
    virtual bool confirmOverwrite(const std::u16string& text) { return confirm(text); }
    // Selects and shows the page item, when a user interface can.
    virtual void selectPageItem(const dtpPageItem* pageItem) = 0;

    static dtpUserMessageHandler& current();
    // Null restores the recorder. The handler must outlive its installation.
    static void install(dtpUserMessageHandler* handler);
};

class dtpUserMessageRecorder : public dtpUserMessageHandler {
public:
    enum Kind : int32_t { kAlert = 0, kConfirm = 1 };
    struct Message {
        Kind kind = kAlert;
        int32_t alertKind = 0;  // of kAlert
        std::u16string text;
    };

    static dtpUserMessageRecorder& getInstance();

    std::u16string translate(const std::string& keyOrText) override;
    void showAlert(int32_t kind, const std::u16string& text) override;
    bool askUser(const std::string& key, const std::string& button1, const std::string& button2,
                 const std::string& button3, const dtpPageItem* pageItem, int32_t defaultAnswer,
                 int32_t& answer) override;
    bool confirm(const std::u16string& text) override;
    bool confirmOverwrite(const std::u16string& text) override;
    void selectPageItem(const dtpPageItem* pageItem) override;

    std::vector<Message> messages();
    void clear();

private:
    void record(Message message);  // under recordLock

    std::mutex recordLock;
    std::vector<Message> recorded;
};
