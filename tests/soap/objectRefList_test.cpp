// A section's object list ("objects" elements) reads exactly as the generated vector reader reads
// it, whatever its elements hold and however the input arrives in pieces, and writes as it does.

#include "soapTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using List = std::vector<obj__ObjectRef*>;
using ListReader = List* (*)(struct soap*, const char*, List*, const char*);

// Two reads are equal only if they stopped with the same code and gave the same entries in the
// same order. What was read before a failure stays in refs and is compared too.
struct ListRead {
    int error = SOAP_OK;
    std::vector<std::string> refs;  // "type/id", or "null"
    bool operator==(const ListRead&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ListRead& r) {
    out << r.error << ":";
    for (const std::string& ref : r.refs) out << " " << ref;
    return out;
}

// Reads an automatic pagination's list through the generated reader of its parent, which calls
// Reads an automatic pagination's list with reader in the loop of the parent's generated reader,
// which calls it as long as it returns elements, followed by a sibling so that the read must stop
// at the parent's end tag.

ListRead readList(ListReader reader, const std::string& objects, size_t piece, size_t maxOccurs = SOAP_MAXOCCURS) {
    SoapContext context;
    // The root declares xsi and obj because some of the lists use xsi:nil and obj:objects, and
    // those prefixes would otherwise be unbound.
    PieceInput input{"<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:obj=\"urn:ObjectRetrievalWS\">"
                "<autoPage>" + objects + "</autoPage><next/></r>",
                piece};
    // receivePiece finds the input through user, so both are set before soap_begin_recv, the first
    // call that reads.
    context->user = &input;
    context->frecv = receivePiece;
    context->maxoccurs = maxOccurs;
    ListRead result;
    List list;
    struct soap* soap = context.get();
    bool ok = !soap_begin_recv(soap) && !soap_element_begin_in(soap, "r", 0, nullptr) &&
              !soap_element_begin_in(soap, "autoPage", 0, nullptr);
    // The loop of the parent's generated reader.
    while (ok) {
        // A reader that meets a foreign element returns null and leaves this code standing, which
        // tells a mismatch from a real failure. With an other element between two objects, the
        // mismatch makes soap_ignore_element skip it, the error becomes SOAP_OK, and the loop
        // calls the reader again.
        soap->error = SOAP_TAG_MISMATCH;
        if (reader(soap, "objects", &list, "obj:ObjectRef")) continue;
        if (soap->error == SOAP_TAG_MISMATCH) soap->error = soap_ignore_element(soap);
        // At the parent's end tag there is no element to skip, so SOAP_NO_TAG is the normal end of
        // the list and ok stays true. A different error ends the loop through ok and keeps its
        // code in soap->error.
        if (soap->error == SOAP_NO_TAG) break;
        if (soap->error) ok = false;
    }
    if (!ok || soap_element_end_in(soap, "autoPage") || soap_element_begin_in(soap, "next", 0, nullptr))
        result.error = soap->error;
    // The ids are copied into strings because the elements belong to the context, which ends with
    // this function. A null entry keeps its place in the order.
    for (const obj__ObjectRef* ref : list) result.refs.push_back(ref ? ref->objectTypeID + "/" + ref->objectID : "null");
    return result;
}

// The ids count from zero: plainList(2) holds P-0 and P-1, and a count of zero gives an empty
// text. With 66 to 69 characters an element, 3000 of them make about 206,000.
std::string plainList(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += "<objects objectTypeID=\"Product\"><objectID>P-" + std::to_string(i) + "</objectID></objects>";
    return text;
}

std::string writtenList(int (*writer)(struct soap*, const char*, int, const List*, const char*), const List& list) {
    return writtenMessage([&](struct soap* soap) { return writer(soap, "objects", -1, &list, ""); });
}

const std::string kPlainRef = "<objects objectTypeID=\"Product\"><objectID>P-1</objectID></objects>";

}  // namespace

TEST(objectRefList, ReadsEveryListAsTheVectorReaderDoesInPiecesOfAnySize) {
    const std::string lists[] = {
        "",
        kPlainRef,
        plainList(3000),  // several input buffers: elements cut at their ends
        " \n\t" + kPlainRef + "\r\n " + kPlainRef + " ",
        "<objects  objectTypeID=\"Product\" >\n <objectID>P-2</objectID>\n</objects>",
        "<objects objectTypeID=\"\"><objectID></objectID></objects>",
        "<objects objectTypeID='Product'><objectID>P-3</objectID></objects>",
        "<objects objectTypeID=\"Pro&amp;duct\"><objectID>P&lt;4&#65;</objectID></objects>",
        "<objects objectTypeID=\"Product\"><objectID> P 5 </objectID></objects>",
        "<objects objectTypeID=\"Product\"><objectID>P-\xc3\xbc</objectID></objects>",
        "<objects objectTypeID=\"Product\"><objectID><![CDATA[P<6]]></objectID></objects>",
        "<objects objectTypeID=\"Product\"><objectID>P-7</objectID><objectID>P-8</objectID></objects>",
        "<objects objectTypeID=\"Product\"><extra/><objectID>P-9</objectID></objects>",
        "<objects objectTypeID=\"Product\"/>",
        "<objects><objectID>P-10</objectID></objects>",
        "<objects objectTypeID=\"Product\" extra=\"1\"><objectID>P-11</objectID></objects>",
        "<objects xsi:nil=\"true\"/>" + kPlainRef,
        "<obj:objects objectTypeID=\"Product\"><objectID>P-12</objectID></obj:objects>",
        "<objects objectTypeID=\"Product\"><objectID xsi:type=\"xsd:string\">P-13</objectID></objects>",
        kPlainRef + "<other/>" + kPlainRef,
        kPlainRef + "<objectsX objectTypeID=\"Product\"><objectID>P-14</objectID></objectsX>" + kPlainRef,
        kPlainRef + "<!-- note -->" + kPlainRef,
        kPlainRef + "text" + kPlainRef,
        "<objects objectTypeID=\"Product\"><objectID>P-15</objectID></objectz>",
        "<objects objectTypeID=\"Product\"><objectID>P-16</objectID>",  // the input ends inside
        kPlainRef + "<objects objectTypeID=\"" + std::string(2000, 'T') + "\"><objectID>P-17</objectID></objects>",
    };
    for (const std::string& list : lists) {
        // Single bytes put a cut at every possible place, inside names, entities and the two bytes
        // of a non-ASCII letter. The largest piece, 1048576 bytes, is longer than the longest
        // list, so there the piece size causes no cut.
        for (const size_t piece : {size_t{1}, size_t{5}, size_t{64}, size_t{4096}, size_t{1} << 20}) {
            // No expected result is written down: the vector reader's result is the measure,
            // including its error code for malformed lists.
            EXPECT_EQ(readList(soap_in_vornObjectRefList, list, piece),
                      readList(soap_in_std__vectorTemplateOfPointerToobj__ObjectRef, list, piece))
                << list.substr(0, 80) << " in pieces of " << piece;
        }
    }
}

TEST(objectRefList, KeepsTheLimitOnTheNumberOfElements) {
    for (const size_t piece : {size_t{7}, size_t{1} << 20}) {
        // Five elements meet a limit of three. The comparison alone would also pass if both
        // readers ignored the limit, so the error code is checked by itself as well.
        const ListRead five = readList(soap_in_vornObjectRefList, plainList(5), piece, 3);
        EXPECT_EQ(five, readList(soap_in_std__vectorTemplateOfPointerToobj__ObjectRef, plainList(5), piece, 3));
        EXPECT_EQ(five.error, SOAP_OCCURS);
    }
}

TEST(objectRefList, WritesAsTheVector) {
    SoapContext context;
    List list;
    // The second id holds characters that XML has to escape, the third is empty. The objects
    // belong to context, which lives until both writers have run; the list holds only pointers.
    for (const char* id : {"P-1", "a&b<c\"", ""}) {
        obj__ObjectRef* ref = soap_new_obj__ObjectRef(context.get());
        ref->objectID = id;
        ref->objectTypeID = "Product";
        list.push_back(ref);
    }
    EXPECT_EQ(writtenList(soap_out_vornObjectRefList, list), writtenList(soap_out_std__vectorTemplateOfPointerToobj__ObjectRef, list));
}
