#pragma once
// The host's JSON reader: one JSON text (RFC 8259) read whole into a tree of values, with a limit
// on the text's size and on the nesting depth, so that a reply from outside can neither exhaust
// memory nor the stack. It never throws: a text it refuses gives false and the reason.
//
// @code
//   JSON document;
//   std::string error;
//   if (!JSON::Parse(body, document, error)) log("not JSON: %s", error.c_str());
//   else if (const JSON* endpoint = document.Find("token_endpoint"); endpoint && endpoint->IsString())
//       use(endpoint->GetString());
// @endcode

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JSON {
public:
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
    // Texts longer than this are refused before they are read.
    static constexpr size_t kMaxTextBytes = 1 << 20;
    // Arrays and objects nested deeper than this are refused.
    static constexpr size_t kMaxDepth = 64;

    // Reads the whole text into value (emptied first). False, with the reason and the byte offset
    // in error, for anything but one JSON value surrounded by white space.
    static bool Parse(std::string_view text, JSON& value, std::string& error);

    Kind GetKind() const { return kind_; }
    bool IsString() const { return kind_ == Kind::kString; }
    bool IsNumber() const { return kind_ == Kind::kNumber; }
    bool IsObject() const { return kind_ == Kind::kObject; }
    // A string's value, always valid UTF-8 (a text with a string that is not is refused); a
    // number's text as written ("300", "-1.5e3"); "true", "false" or "null" for the others; empty
    // for arrays and objects.
    const std::string& GetString() const { return text_; }
    // The first member of that name of an object; null when there is none or this is no object.
    const JSON* Find(std::string_view name) const;
    const std::vector<std::pair<std::string, JSON>>& Members() const { return members_; }
    const std::vector<JSON>& Elements() const { return elements_; }

private:
    class Reader;

    Kind kind_ = Kind::kNull;
    std::string text_;
    std::vector<std::pair<std::string, JSON>> members_;
    std::vector<JSON> elements_;
};
