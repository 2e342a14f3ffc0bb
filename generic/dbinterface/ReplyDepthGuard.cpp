// A gSOAP plug-in counting the nesting of each received reply against the context's limit.
#include "ReplyDepthGuard.h"

#include "stdsoap2.h"

#include <cstring>
#include <new>

namespace {
const char kPluginId[] = "vorn-reply-depth-guard";
// Without the leading less-than and exclamation mark, which the scanner has consumed before it
// compares with this text.
const char kCData[] = "[CDATA[";

// Kept per context: the callbacks that were set before the guard, so that they still run, and the
// scanner, whose state must last from one received piece to the next.
struct GuardData {
    int (*fprepareinitrecv)(struct soap*) = nullptr;
    int (*fpreparerecv)(struct soap*, const char*, size_t) = nullptr;
    ReplyDepthGuard::Scanner scanner;
};

GuardData* guardOf(struct soap* soap) { return static_cast<GuardData*>(soap_lookup_plugin(soap, kPluginId)); }

int initReceive(struct soap* soap) {
    GuardData* data = guardOf(soap);
    // Each message starts at depth 0; a reply that was abandoned halfway would otherwise leave its
    // depth and state to the next one.
    data->scanner.reset();
    return data->fprepareinitrecv ? data->fprepareinitrecv(soap) : SOAP_OK;
}

int prepareReceive(struct soap* soap, const char* bytes, size_t count) {
    GuardData* data = guardOf(soap);
    // The bytes are counted before the earlier callback sees them, so a piece that passes the
    // limit is not handed on. The limit is read anew each time, so a changed maxlevel applies from
    // the next piece.
    if (!data->scanner.feed(bytes, count, soap->maxlevel)) return SOAP_LEVEL;
    return data->fpreparerecv ? data->fpreparerecv(soap, bytes, count) : SOAP_OK;
}

void deleteGuard(struct soap* soap, struct soap_plugin* plugin) {
    auto* data = static_cast<GuardData*>(plugin->data);
    // The earlier callbacks are put back before the data is deleted, because the guard's own
    // callbacks read that data.
    soap->fprepareinitrecv = data->fprepareinitrecv;
    soap->fpreparerecv = data->fpreparerecv;
    delete data;
}

// A copied context starts with a fresh scanner behind the same callbacks.
int copyGuard(struct soap*, struct soap_plugin* destination, struct soap_plugin* source) {
    // The copy needs its own object, since deleteGuard runs for each context and would otherwise
    // delete the same data twice.
    auto* data = new (std::nothrow) GuardData;
    if (!data) return SOAP_EOM;
    const auto* from = static_cast<const GuardData*>(source->data);
    data->fprepareinitrecv = from->fprepareinitrecv;
    data->fpreparerecv = from->fpreparerecv;
    destination->data = data;
    return SOAP_OK;
}

int createGuard(struct soap* soap, struct soap_plugin* plugin, void*) {
    auto* data = new (std::nothrow) GuardData;
    if (!data) return SOAP_EOM;
    // Saved before the guard's callbacks are set; in the opposite order each callback would find
    // itself as its predecessor and call itself without end.
    data->fprepareinitrecv = soap->fprepareinitrecv;
    data->fpreparerecv = soap->fpreparerecv;
    soap->fprepareinitrecv = initReceive;
    soap->fpreparerecv = prepareReceive;
    plugin->id = kPluginId;
    plugin->data = data;
    plugin->fcopy = copyGuard;
    plugin->fdelete = deleteGuard;
    return SOAP_OK;
}

// The first c in [from, end), or end.
const char* find(const char* from, const char* end, char c) {
    const void* at = std::memchr(from, c, static_cast<size_t>(end - from));
    return at ? static_cast<const char*>(at) : end;
}
}  // namespace

bool ReplyDepthGuard::install(struct soap* soap) {
    // A second registration would save the guard's own callbacks as the earlier ones, so an
    // installed guard is left as it is.
    if (soap_lookup_plugin(soap, kPluginId)) return true;
    return soap_register_plugin(soap, createGuard) == SOAP_OK;
}

void ReplyDepthGuard::Scanner::reset() { *this = Scanner(); }

// Text, quoted values and end tags, which make up most of a reply, are skipped to their end
// character at once; the other states go character by character.
bool ReplyDepthGuard::Scanner::feed(const char* data, size_t count, unsigned int maxDepth) {
    // Pieces may end anywhere, even inside a tag or a comment: all that must be remembered is in
    // the members, and the next call goes on from there.
    const char* const end = data + count;
    for (const char* p = data; p < end;) {
        switch (fState) {
        case State::kText:
            p = find(p, end, '<');
            if (p < end) fState = State::kOpen, ++p;
            break;
        case State::kOpen: {
            const char c = *p++;
            // Cleared so that a slash or question mark from an earlier construct cannot count for
            // this one.
            fLast = 0;
            if (c == '/') fState = State::kEndTag;
            else if (c == '?') fState = State::kInstruction;
            else if (c == '!') fState = State::kBang, fMatched = 0;
            else fState = State::kStartTag;
            break;
        }
        case State::kStartTag: {
            const char* stop = p;
            while (stop < end && *stop != '"' && *stop != '\'' && *stop != '>') ++stop;
            // Remembers the character before the stop, also when the piece ends there, so a slash
            // at the end of one piece still marks the tag as self-closing in the next.
            if (stop > p) fLast = stop[-1];
            p = stop;
            if (p == end) break;
            const char c = *p++;
            if (c != '>') {
                fQuote = c;
                fState = State::kQuoted;
            } else {
                fState = State::kText;
                // A self-closing tag adds no depth. With maxDepth 2, opening a, b and c inside
                // each other fails at c, where the depth becomes 3.
                if (fLast != '/' && ++fDepth > maxDepth) return false;
            }
            break;
        }
        case State::kQuoted:
            p = find(p, end, fQuote);
            // The characters of the value never reach fLast, so a value ending in a slash does not
            // make the tag look self-closing.
            if (p < end) fState = State::kStartTag, fLast = fQuote, ++p;
            break;
        case State::kEndTag:
            p = find(p, end, '>');
            if (p < end) {
                fState = State::kText;
                // A stray end tag leaves the depth at 0 instead of wrapping the unsigned count.
                if (fDepth > 0) --fDepth;
                ++p;
            }
            break;
        case State::kBang: {
            // fMatched serves both openings, and fLast tells them apart: it is a dash only after a
            // first dash. So a dash followed by C is not taken for the second character of the
            // section's opening and becomes a declaration.
            const char c = *p++;
            // "<!--" opens a comment, "<![CDATA[" a section; anything else is a declaration.
            if (fMatched < 2 && c == '-' && (fMatched == 0 || fLast == '-')) {
                fLast = c;
                // Clearing both characters keeps the opening dashes from counting towards the
                // closing ones.
                if (++fMatched == 2) fState = State::kComment, fLast = fBeforeLast = 0;
            } else if (fMatched < std::strlen(kCData) && c == kCData[fMatched] && fLast != '-') {
                if (++fMatched == std::strlen(kCData)) fState = State::kCData, fLast = fBeforeLast = 0;
            } else {
                fState = c == '>' ? State::kText : State::kDeclaration;
            }
            break;
        }
        case State::kComment:
        case State::kCData: {
            const char c = *p++;
            const char closing = fState == State::kComment ? '-' : ']';
            // Tested before the two remembered characters move on, so they are still the ones just
            // before the closing bracket. Extra dashes or brackets ahead of the end do no harm, as
            // only the last two count.
            if (c == '>' && fLast == closing && fBeforeLast == closing) fState = State::kText;
            fBeforeLast = fLast;
            fLast = c;
            break;
        }
        case State::kInstruction: {
            const char c = *p++;
            if (c == '>' && fLast == '?') fState = State::kText;
            fLast = c;
            break;
        }
        case State::kDeclaration:
            p = find(p, end, '>');
            if (p < end) fState = State::kText, ++p;
            break;
        }
    }
    // Also true when the piece ends inside a construct; only the depth is judged, not whether the
    // document is complete.
    return true;
}
