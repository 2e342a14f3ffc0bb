#pragma once
// The call site of a log entry or user message (source file, function, line), and the user
// messages generic code shows through it: each is logged, then handed to the installed
// dtpUserMessageHandler.

#include <cstdint>
#include <string>

class dtpPageItem;

class dtpLogLocation {
public:
    // function: the compiler's signature or a short name; may be null.
    dtpLogLocation(const char* file, const char* function, int32_t line);

    std::string file;
    std::string function;  // "Class::function", empty when absent
    int32_t line = 0;

    std::string category() const;
    std::string toString() const;  // "line:function"

    // Logs the question at level 3; without a user interface alerts it and gives the default.
    int32_t askUser(const char* key, const char* button1, const char* button2, const char* button3,
                    const dtpPageItem* pageItem, int32_t defaultAnswer, bool monitor) const;
    // kind: 0 error, 1 warning, other information; the detail goes on a second line.
    void alertWithDetail(const char* key, const std::u16string& detail, int32_t kind) const;
    void alert(const char* keyOrText, bool monitor, int32_t kind) const;
    bool confirm(const char* key) const;
    bool confirmWithDetail(const char* key, const std::u16string& detail) const;
    bool confirmPageItem(const char* key, const dtpPageItem* pageItem) const;
};

// Logs the text at level 0 and shows it, untranslated, in an error alert.
void showAlert(const dtpLogLocation& location, const std::string& text);
