#pragma once
// An object link, "vorn://kind?name=value&name=value": the kind and the parameters by name, with
// its text form; and the process-wide link that the link action and the task link dialog exchange.

#include <map>
#include <string>

class dtpVORNTaskURL {
public:
    static constexpr char16_t kPrefix[] = u"vorn://";

    // The kind; empty for an empty link.
    std::u16string kind;
    // Stored values by name, in code-unit order; one value per name.
    std::map<std::u16string, std::u16string> parameters;

    // "name=value" stores value under name (replacing an earlier one); without "=" the whole text
    // is the name and the value is empty. Nothing is decoded.
    void addParameter(const std::u16string& text);
    // The prefix, then (with a kind) the kind, "?" and the parameters in map order joined by "&",
    // each "name=value", or the bare name for an empty value. Nothing is escaped.
    std::u16string toString() const;

    bool operator==(const dtpVORNTaskURL& other) const = default;
};

// The process-wide link, created empty on first use.
dtpVORNTaskURL& getTaskURL();
