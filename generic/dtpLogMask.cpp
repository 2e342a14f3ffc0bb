// Masking of secrets in log lines: every occurrence, in every form the system writes them.

#include "dtpLog.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char* const kMask = "######";

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.';
}

// The ranges of a text to mask, found on the unchanged text and replaced at the end.
using Ranges = std::vector<std::pair<size_t, size_t>>;

void hide(Ranges& ranges, size_t from, size_t to) {
    if (from < to) ranges.emplace_back(from, to);
}

// Each range (overlapping ones as one) becomes the mask, or as many number signs as it covers.
void replaceRanges(std::string& text, Ranges& ranges, dtpLog::MaskForm form) {
    if (ranges.empty()) return;
    std::sort(ranges.begin(), ranges.end());
    std::string result;
    size_t copied = 0;
    for (size_t i = 0; i < ranges.size();) {
        const size_t from = std::max(ranges[i].first, copied);
        size_t to = ranges[i].second;
        for (++i; i < ranges.size() && ranges[i].first <= to; ++i) to = std::max(to, ranges[i].second);
        if (to <= from) continue;
        result.append(text, copied, from - copied);
        if (form == dtpLog::MaskForm::kFixed) result += kMask;
        else result.append(to - from, '#');
        copied = to;
    }
    result.append(text, copied, std::string::npos);
    text.swap(result);
}

// Position of the closing text at or after from, or the end of the text.
size_t closing(std::string_view text, size_t from, std::string_view close) {
    const size_t found = text.find(close, from);
    return found == std::string_view::npos ? text.size() : found;
}

// Names whose values are secrets, lower case; they also match as the end of a longer name
// ("encPass", "dbPassword", "access_token", "refreshToken", the proxy passwords "prPW" and
// "encPrPW").
const char* const kSecretNames[] = {"password", "pass", "prpw", "token"};

// Names of the browser log-in whose values are secrets only as whole names, and only in form or
// query encoding (name=value) and as JSON members: "code" alone is far too common a word.
const char* const kLogInSecretNames[] = {"code", "code_verifier", "state", "session_state"};

// Masks the value that follows a secret name ending at `end`, when it stands in one of the
// forms <name>value<, name="value", name='value', name=\"value\", "name":"value", name=value.
// With formsOnly, only the JSON and the name=value forms count.
void maskValueAfter(const std::string& text, Ranges& ranges, size_t nameStart, size_t end, bool formsOnly = false) {
    const size_t size = text.size();
    if (end >= size) return;
    if (text[end] == '>') {
        if (formsOnly) return;
        size_t start = nameStart;
        while (start > 0 && isNameChar(text[start - 1])) --start;
        if (start > 0 && text[start - 1] == '<') hide(ranges, end + 1, closing(text, end + 1, "<"));
        return;
    }
    size_t i = end;
    if (text[i] == '"' || (text[i] == '\\' && i + 1 < size && text[i + 1] == '"')) {
        // JSON member: "name" : "value" (possibly with escaped quotes inside a string).
        const bool escaped = text[i] == '\\';
        i += escaped ? 2 : 1;
        while (i < size && isBlank(text[i])) ++i;
        if (i >= size || text[i] != ':') return;
        ++i;
        while (i < size && isBlank(text[i])) ++i;
        const std::string_view quote = escaped ? "\\\"" : "\"";
        if (text.compare(i, quote.size(), quote) != 0) return;
        i += quote.size();
        hide(ranges, i, closing(text, i, quote));
        return;
    }
    const bool blankBefore = i < size && isBlank(text[i]);
    while (i < size && isBlank(text[i])) ++i;
    if (i >= size || text[i] != '=') return;
    ++i;
    const bool blankAfter = i < size && isBlank(text[i]);
    while (i < size && isBlank(text[i])) ++i;
    if (i >= size) return;
    if (formsOnly && (blankBefore || blankAfter)) return;
    if (text[i] == '"' || text[i] == '\'') {
        if (formsOnly) return;
        const std::string_view quote(&text[i], 1);
        const std::string close(quote);
        hide(ranges, i + 1, closing(text, i + 1, close));
    } else if (text[i] == '\\' && i + 1 < size && text[i + 1] == '"') {
        if (formsOnly) return;
        hide(ranges, i + 2, closing(text, i + 2, "\\\""));
    } else if (!blankBefore && !blankAfter) {
        // Form and query encoding: name=value&...
        size_t stop = i;
        while (stop < size && text[stop] != '&' && !isBlank(text[stop]) && !isLineEnd(text[stop]) &&
               text[stop] != '"' && text[stop] != '<')
            ++stop;
        hide(ranges, i, stop);
    }
}

// The third quoted argument of connectToDatabase("server", "user", "password", ...). The
// placeholder a written replay script carries there is no secret and stays readable.
void maskConnectCalls(const std::string& text, Ranges& ranges) {
    static const std::string_view call = "connectToDatabase(";
    static const std::string_view placeholder = "\"*PASSWORD*\"";
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + call.size())) {
        int quotes = 0;
        size_t opened = 0;
        for (size_t i = at + call.size(); i < text.size() && quotes < 6; ++i) {
            if (text[i] == '"') {
                if (++quotes == 5 && text.compare(i, placeholder.size(), placeholder) == 0) break;
                if (quotes == 5) opened = i + 1;
                if (quotes == 6) hide(ranges, opened, i);
            } else if (text[i] == ')' && quotes % 2 == 0) {
                break;
            }
            if (quotes == 5 && i + 1 == text.size()) hide(ranges, opened, text.size());
        }
    }
}

}  // namespace

bool dtpLog::maskAuthorization(std::string& text) {
    static const std::string_view header = "authorization:";
    const std::string lower = lowerCase(text);
    bool found = false;
    std::string result;
    size_t copied = 0;
    for (size_t at = lower.find(header); at != std::string::npos; at = lower.find(header, at + header.size())) {
        size_t start = at + header.size();
        while (start < lower.size() && isBlank(lower[start])) ++start;
        for (std::string_view scheme : {"basic", "bearer"}) {
            const size_t after = start + scheme.size();
            if (lower.compare(start, scheme.size(), scheme) == 0 &&
                (after == lower.size() || isBlank(lower[after]) || isLineEnd(lower[after]))) {
                start = after;
                while (start < lower.size() && isBlank(lower[start])) ++start;
                break;
            }
        }
        size_t end = start;
        while (end < lower.size() && !isBlank(lower[end]) && !isLineEnd(lower[end])) ++end;
        if (end == start) continue;
        result.append(text, copied, start - copied);
        result += kMask;
        copied = end;
        found = true;
    }
    if (found) {
        result.append(text, copied, std::string::npos);
        text.swap(result);
    }
    return found;
}

void dtpLog::maskSecrets(std::string& text, MaskForm form) {
    maskAuthorization(text);
    const std::string lower = lowerCase(text);
    Ranges ranges;
    for (const char* name : kSecretNames) {
        const std::string_view secret(name);
        for (size_t at = lower.find(secret); at != std::string::npos; at = lower.find(secret, at + 1))
            maskValueAfter(text, ranges, at, at + secret.size());
    }
    for (const char* name : kLogInSecretNames) {
        const std::string_view secret(name);
        for (size_t at = lower.find(secret); at != std::string::npos; at = lower.find(secret, at + 1)) {
            // A whole name: "errorCode=" or "xstate=" are no log-in values. A JSON name stands
            // after its opening quote.
            if (at > 0 && isNameChar(lower[at - 1])) continue;
            maskValueAfter(text, ranges, at, at + secret.size(), true);
        }
    }
    maskConnectCalls(text, ranges);
    replaceRanges(text, ranges, form);
}
