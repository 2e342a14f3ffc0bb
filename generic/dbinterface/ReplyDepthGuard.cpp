// A gSOAP plug-in counting the nesting of each received reply against the context's limit.
#include "ReplyDepthGuard.h"

#include "stdsoap2.h"

#include <cstring>
#include <new>

namespace {
const char kPluginId[] = "vorn-reply-depth-guard";
const char kCData[] = "[CDATA[";

struct GuardData {
    int (*fprepareinitrecv)(struct soap*) = nullptr;
    int (*fpreparerecv)(struct soap*, const char*, size_t) = nullptr;
    ReplyDepthGuard::Scanner scanner;
};

GuardData* guardOf(struct soap* soap) { return static_cast<GuardData*>(soap_lookup_plugin(soap, kPluginId)); }

int initReceive(struct soap* soap) {
    GuardData* data = guardOf(soap);
    data->scanner.reset();
    return data->fprepareinitrecv ? data->fprepareinitrecv(soap) : SOAP_OK;
}

int prepareReceive(struct soap* soap, const char* bytes, size_t count) {
    GuardData* data = guardOf(soap);
    if (!data->scanner.feed(bytes, count, soap->maxlevel)) return SOAP_LEVEL;
    return data->fpreparerecv ? data->fpreparerecv(soap, bytes, count) : SOAP_OK;
}

void deleteGuard(struct soap* soap, struct soap_plugin* plugin) {
    auto* data = static_cast<GuardData*>(plugin->data);
    soap->fprepareinitrecv = data->fprepareinitrecv;
    soap->fpreparerecv = data->fpreparerecv;
    delete data;
}

// A copied context starts with a fresh scanner behind the same callbacks.
int copyGuard(struct soap*, struct soap_plugin* destination, struct soap_plugin* source) {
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
}  // namespace

bool ReplyDepthGuard::install(struct soap* soap) {
    if (soap_lookup_plugin(soap, kPluginId)) return true;
    return soap_register_plugin(soap, createGuard) == SOAP_OK;
}

void ReplyDepthGuard::Scanner::reset() { *this = Scanner(); }

bool ReplyDepthGuard::Scanner::feed(const char* data, size_t count, unsigned int maxDepth) {
    for (size_t i = 0; i < count; ++i) {
        const char c = data[i];
        switch (fState) {
        case State::kText:
            if (c == '<') fState = State::kOpen;
            break;
        case State::kOpen:
            fLast = 0;
            if (c == '/') fState = State::kEndTag;
            else if (c == '?') fState = State::kInstruction;
            else if (c == '!') fState = State::kBang, fMatched = 0;
            else fState = State::kStartTag;
            break;
        case State::kStartTag:
            if (c == '"' || c == '\'') {
                fQuote = c;
                fState = State::kQuoted;
            } else if (c == '>') {
                fState = State::kText;
                if (fLast != '/' && ++fDepth > maxDepth) return false;
            } else {
                fLast = c;
            }
            break;
        case State::kQuoted:
            if (c == fQuote) fState = State::kStartTag, fLast = c;
            break;
        case State::kEndTag:
            if (c == '>') {
                fState = State::kText;
                if (fDepth > 0) --fDepth;
            }
            break;
        case State::kBang:
            // "<!--" opens a comment, "<![CDATA[" a section; anything else is a declaration.
            if (fMatched < 2 && c == '-' && (fMatched == 0 || fLast == '-')) {
                fLast = c;
                if (++fMatched == 2) fState = State::kComment, fLast = fBeforeLast = 0;
            } else if (fMatched < std::strlen(kCData) && c == kCData[fMatched] && fLast != '-') {
                if (++fMatched == std::strlen(kCData)) fState = State::kCData, fLast = fBeforeLast = 0;
            } else {
                fState = c == '>' ? State::kText : State::kDeclaration;
            }
            break;
        case State::kComment:
        case State::kCData: {
            const char closing = fState == State::kComment ? '-' : ']';
            if (c == '>' && fLast == closing && fBeforeLast == closing) fState = State::kText;
            fBeforeLast = fLast;
            fLast = c;
            break;
        }
        case State::kInstruction:
            if (c == '>' && fLast == '?') fState = State::kText;
            fLast = c;
            break;
        case State::kDeclaration:
            if (c == '>') fState = State::kText;
            break;
        }
    }
    return true;
}
