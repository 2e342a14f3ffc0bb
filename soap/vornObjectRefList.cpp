// The reader and writer of vornObjectRefList (ObjectRetrievalWS.h): a section's "objects"
// elements, thousands of them in every pagination run's section fetch. The writer and the rest
// are the vector's own. The reader takes an element of the shape the binding writes,
// <objects objectTypeID="T"><objectID>ID</objectID></objects> with plain characters in T and ID,
// straight from the input buffer when the whole element is there; any other element (entities,
// other attributes, multi-references, blanks in values, an element cut by the end of the buffer)
// goes through the generated reader of one element, so that every list reads exactly as
// std::vector<obj__ObjectRef*> does, only faster.
#include "vornObjectRefList.h"

#include "soapH.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// Characters a value of the plain shape holds: printable ASCII but quotes, "&" and "<"
// (nothing that gSOAP would decode, trim or refuse).
bool isPlain(char c) { return c > ' ' && c < 0x7f && c != '"' && c != '&' && c != '<'; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct PlainElement {
    std::string_view type, id;
    size_t length = 0;  // through the end tag
};

// The element of the plain shape at the start of text (after blanks), whole, or nothing.
std::optional<PlainElement> plainElement(std::string_view text, std::string_view tag) {
    size_t at = 0;
    const auto blanks = [&] {
        while (at < text.size() && isBlank(text[at])) ++at;
    };
    const auto take = [&](std::string_view literal) {
        if (text.compare(at, literal.size(), literal) != 0) return false;
        at += literal.size();
        return true;
    };
    const auto value = [&] {
        const size_t from = at;
        while (at < text.size() && isPlain(text[at])) ++at;
        return text.substr(from, at - from);
    };
    PlainElement element;
    blanks();
    if (!take("<") || !take(tag) || at >= text.size() || !isBlank(text[at])) return std::nullopt;
    blanks();
    if (!take("objectTypeID=\"")) return std::nullopt;
    element.type = value();
    // Attribute values longer than a tag are left to gSOAP's own limits.
    if (element.type.size() >= SOAP_TAGLEN || !take("\">")) return std::nullopt;
    blanks();
    if (!take("<objectID>")) return std::nullopt;
    element.id = value();
    if (!take("</objectID>")) return std::nullopt;
    blanks();
    if (!take("</") || !take(tag) || !take(">")) return std::nullopt;
    element.length = at;
    return element;
}

// The references of plain elements, made in blocks of growing size: one allocation and one
// entry in the list of what gSOAP deletes with the context serve many elements.
class RefBlocks {
public:
    obj__ObjectRef* next(struct soap* soap) {
        if (fLeft == 0) {
            fSize = std::min(fSize * 2, kLargest);
            fNext = soap_new_obj__ObjectRef(soap, fSize);
            if (!fNext) return nullptr;
            fLeft = fSize;
        }
        --fLeft;
        return fNext++;
    }

private:
    static constexpr int kLargest = 1024;
    obj__ObjectRef* fNext = nullptr;
    int fLeft = 0;
    int fSize = 4;
};

enum class Plain { kRead, kOther, kFailed };

// The list, made when missing, when it may take one more element; else null with gSOAP's error.
std::vector<obj__ObjectRef*>* roomForOneMore(struct soap* soap, std::vector<obj__ObjectRef*>*& list) {
    if (!list && !(list = soap_new_vornObjectRefList(soap))) return nullptr;
    if (list->size() > soap->maxoccurs) {
        soap->error = SOAP_OCCURS;
        return nullptr;
    }
    return list;
}

// Reads a plain element from the buffer into list. A look-ahead character or a peeked element
// that the parser holds, a length limit on texts or a nesting close to the limit leave the
// element to gSOAP.
Plain readPlain(struct soap* soap, std::string_view tag, std::vector<obj__ObjectRef*>*& list, RefBlocks& refs) {
    if (soap->peeked || soap->ahead || soap->maxlength > 0 || soap->level + 3 > soap->maxlevel) return Plain::kOther;
    const std::optional<PlainElement> element =
        plainElement(std::string_view(soap->buf + soap->bufidx, soap->buflen - soap->bufidx), tag);
    if (!element) return Plain::kOther;
    if (!roomForOneMore(soap, list)) return Plain::kFailed;
    obj__ObjectRef* ref = refs.next(soap);
    if (!ref) return Plain::kFailed;
    ref->soap_default(soap);
    ref->objectID.assign(element->id);
    ref->objectTypeID.assign(element->type);
    list->push_back(ref);
    soap->bufidx += element->length;
    return Plain::kRead;
}

// The end of a list as the vector's reader ends it: a following other element or end tag ends a
// list that has elements.
std::vector<obj__ObjectRef*>* ended(struct soap* soap, std::vector<obj__ObjectRef*>* list, bool read) {
    if (read && (soap->error == SOAP_TAG_MISMATCH || soap->error == SOAP_NO_TAG)) {
        soap->error = SOAP_OK;
        return list;
    }
    return nullptr;
}

}  // namespace

void soap_default_vornObjectRefList(struct soap* soap, std::vector<obj__ObjectRef*>* list) {
    soap_default_std__vectorTemplateOfPointerToobj__ObjectRef(soap, list);
}

void soap_serialize_vornObjectRefList(struct soap* soap, const std::vector<obj__ObjectRef*>* list) {
    soap_serialize_std__vectorTemplateOfPointerToobj__ObjectRef(soap, list);
}

int soap_out_vornObjectRefList(struct soap* soap, const char* tag, int id, const std::vector<obj__ObjectRef*>* list,
                               const char* type) {
    return soap_out_std__vectorTemplateOfPointerToobj__ObjectRef(soap, tag, id, list, type);
}

std::vector<obj__ObjectRef*>* soap_in_vornObjectRefList(struct soap* soap, const char* tag,
                                                        std::vector<obj__ObjectRef*>* list, const char* type) {
    // A qualified or a '-' tag (one element, any name) takes the vector's reader.
    if (!tag || *tag == '-' || std::strchr(tag, ':'))
        return soap_in_std__vectorTemplateOfPointerToobj__ObjectRef(soap, tag, list, type);
    bool read = false;
    RefBlocks refs;
    for (;;) {
        const Plain plain = readPlain(soap, tag, list, refs);
        if (plain == Plain::kFailed) return nullptr;
        if (plain == Plain::kRead) {
            read = true;
            continue;
        }
        // One element the way the vector's reader takes it.
        if (soap_element_begin_in(soap, tag, 1, nullptr)) break;
        soap_revert(soap);
        if (*soap->id || *soap->href == '#') {
            // Multi-referenced elements: the vector's reader takes the rest of the list.
            std::vector<obj__ObjectRef*>* rest = soap_in_std__vectorTemplateOfPointerToobj__ObjectRef(soap, tag, list, type);
            return rest ? rest : ended(soap, list, read);
        }
        if (!roomForOneMore(soap, list)) return nullptr;
        obj__ObjectRef* ref = nullptr;
        if (!soap_in_PointerToobj__ObjectRef(soap, tag, &ref, "obj:ObjectRef")) break;
        list->push_back(ref);
        read = true;
    }
    return ended(soap, list, read);
}
