// The call site of a log entry and the user messages shown through the installed handler.
#include "dtpLogLocation.h"

#include "dtpLog.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNStringUtils.h"

namespace {

// Constructing a std::string from a null pointer is undefined, so a null file, key or button label
// becomes an empty string here.
std::string text(const char* value) { return value ? value : ""; }

// An empty detail drops the separator and end too: "Save?" with detail "a.txt", " [" and "]" gives
// "Save? [a.txt]", but with no detail just "Save?".
std::u16string withDetail(const std::u16string& message, const std::u16string& detail, const char16_t* separator,
                          const char16_t* end) {
    return detail.empty() ? message : message + separator + detail + end;
}

}  // namespace

// The function name is shortened once here, so toString() can pass the stored form on as it is.
dtpLogLocation::dtpLogLocation(const char* sourceFile, const char* functionName, int32_t sourceLine)
    : file(text(sourceFile)), function(dtpLog::shortFunctionName(functionName)), line(sourceLine) {}

std::string dtpLogLocation::category() const { return dtpLog::categoryFromPath(file.c_str()); }

std::string dtpLogLocation::toString() const {
    // An empty name is handed over as null, so an absent function is not passed as an empty one.
    return dtpLog::locationString(line, function.empty() ? nullptr : function.c_str());
}

// The message skips translate(), so callers pass finished UTF-8 text, not a key.
void showAlert(const dtpLogLocation& location, const std::string& message) {
    dtpLog::getInstance().write(dtpLog::kError, location.category(), location.toString(), message, true);
    dtpUserMessageHandler::current().showAlert(dtpLog::kError, dtpVORNStringUtils::fromUTF8(message));
}

int32_t dtpLogLocation::askUser(const char* key, const char* button1, const char* button2, const char* button3,
                                const dtpPageItem* pageItem, int32_t defaultAnswer, bool monitor) const {
    // The question is logged before it is put, so the log has it even when the handler cannot ask.
    // monitor affects only the fallback alert.
    dtpUserMessageHandler& handler = dtpUserMessageHandler::current();
    dtpLog::getInstance().writeWide(dtpLog::kInfo, category(), toString(), handler.translate(text(key)), true);
    // Preset, so a handler that returns true without setting an answer still yields the default.
    int32_t answer = defaultAnswer;
    if (!handler.askUser(text(key), text(button1), text(button2), text(button3), pageItem, defaultAnswer, answer)) {
        // This logs the same key a second time, now as an error after the earlier information
        // entry.
        alert(key, monitor, dtpLog::kError);
        return defaultAnswer;
    }
    return answer;
}

void dtpLogLocation::alertWithDetail(const char* key, const std::u16string& detail, int32_t kind) const {
    dtpUserMessageHandler& handler = dtpUserMessageHandler::current();
    const std::u16string message = handler.translate(text(key));
    // The log entry keeps the detail on the message's line; only the alert puts it on a second
    // one.
    dtpLog::getInstance().writeWide(kind, category(), toString(), message + u" [" + detail + u"]", true);
    handler.showAlert(kind, withDetail(message, detail, u"\n", u""));
}

void dtpLogLocation::alert(const char* keyOrText, bool monitor, int32_t kind) const {
    dtpUserMessageHandler& handler = dtpUserMessageHandler::current();
    const std::u16string message = handler.translate(text(keyOrText));
    dtpLog::getInstance().writeWide(kind, category(), toString(), message, monitor);
    // The handler receives the raw key beside the translated text.
    handler.showKeyedAlert(kind, text(keyOrText), message);
}

// The empty detail makes withDetail() return the bare message for both log and dialog.
bool dtpLogLocation::confirm(const char* key) const { return confirmWithDetail(key, u""); }

bool dtpLogLocation::confirmWithDetail(const char* key, const std::u16string& detail) const {
    dtpUserMessageHandler& handler = dtpUserMessageHandler::current();
    const std::u16string message = handler.translate(text(key));
    dtpLog::getInstance().writeWide(dtpLog::kInfo, category(), toString(), withDetail(message, detail, u" [", u"]"),
                                    true);
    return handler.confirm(withDetail(message, detail, u"\n", u""));
}

bool dtpLogLocation::confirmPageItem(const char* key, const dtpPageItem* pageItem) const {
    // The item is selected before the question appears, and stays so whatever the answer.
    dtpUserMessageHandler::current().selectPageItem(pageItem);
    return confirm(key);
}
