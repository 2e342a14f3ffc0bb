// The object write client against the test server: a document is uploaded once ahead of its write
// and the write refers to it, a failed upload stops the write, the record's wire form, the reply
// of write, and the file upload to a server path.

#include "SoapContext.h"
#include "ObjWriteDetailSoapDataAdaptor.h"
#include "dtpBase64.h"
#include "dtpObjectWriteInterface.h"
#include "dtpSoapConnectionPool.h"
#include "DocumentStore.h"
#include "serviceClientSupport.h"
#include "../soap/soapTestSupport.h"

#include "vornSoap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

using namespace servicetest;

namespace {

const std::vector<uint8_t> kDocumentBytes{'%', 'V', 0, 1, 2, '\r', '\n', 0xff};

dtpObjectWriteDetail valueWrite() {
    dtpObjectWriteDetail record;
    record.contextID = kEnglish;
    record.workspaceID = kMain;
    record.objectRef = dtpVORNObjectRef(u"P-100", u"Product");
    record.attributes.emplace_back(dtpAttribID(u"description"), std::vector<std::u16string>{u"Hex bolt, zinc plated"});
    return record;
}

// The document of the sample data, at its current revision, with its file.
dtpObjectWriteDetail documentSave(const std::u16string& fileName) {
    dtpObjectWriteDetail record;
    record.contextID = kEnglish;
    record.workspaceID = kMain;
    record.objectRef = dtpVORNObjectRef(u"DOC-1", u"DTPDocument");
    record.parentObjectRef = dtpVORNObjectRef(u"PUB-1", u"Publication");
    record.name = fileName;
    record.currentRevision = u"3";
    record.documentData = kDocumentBytes;
    return record;
}

std::vector<std::string> paths(const std::vector<vorntest::JournalEntry>& entries) {
    std::vector<std::string> result;
    for (const vorntest::JournalEntry& entry : entries) result.push_back(entry.path);
    return result;
}

class dtpObjectWriteInterfaceTest : public ServiceClientTest {
protected:
    dtpObjectWriteInterfaceTest() : ServiceClientTest({{"dtpObjectWriteInterface", "debug"}}) {}

    // The next write goes unanswered past the call time-out of 1 s: Late, carried out and then
    // answered too late; Delay, carried out only after the wait. From an empty journal, on a new
    // connection unless told otherwise.
    void unanswered(vorntest::Injection::Kind kind, bool newConnection = true) {
        if (newConnection) dtpSoapConnectionPool::getInstance().clear();
        server->server->clearJournal();
        vorntest::Injection injection;
        injection.kind = kind;
        injection.path = "ObjectWriteWS";
        injection.delayMs = 2500;
        inject(injection);
    }

    // Waits until the server has journaled this many writes: a delayed first sending is served
    // only after its wait, and must not land in the journal of the next case.
    static void awaitWrites(size_t count) {
        for (int i = 0; i < 600 && calls("/IntegrationAPI/ObjectWriteWS") < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(calls("/IntegrationAPI/ObjectWriteWS"), count);
    }
};

// The request of a record, built as a write sends it.
class WireForm : public testing::Test {
protected:
    objw__ObjectWriteDetail& convert(const dtpObjectWriteDetail& record) {
        adaptor = std::make_unique<ObjWriteDetailSoapDataAdaptor>(record);
        objw__ObjectWriteDetail* wire = adaptor->convert(soap);
        EXPECT_NE(wire, nullptr);
        return *wire;
    }
    // The text that a page's content element carries on the wire.
    std::string sentText(const vornBase64Content& content) {
        const std::string element =
            writtenMessage([&](struct soap* soap) { return soap_out_xsd__base64Text(soap, "c", -1, &content, ""); });
        // The first element of a message also declares the namespaces.
        const size_t start = element.find('>', element.find("<c"));
        const size_t end = element.rfind("</c>");
        if (start == std::string::npos || end == std::string::npos) return "no element: " + element;
        return element.substr(start + 1, end - start - 1);
    }

    SoapContext context;
    struct soap* soap = context.get();
    std::unique_ptr<ObjWriteDetailSoapDataAdaptor> adaptor;
};

}  // namespace

TEST_F(dtpObjectWriteInterfaceTest, DocumentIsUploadedOnceAndTheWriteIsRetriedWithItsPath) {
    inject(httpStatus("ObjectWriteWS", 503, 2));
    dtpObjectWriteDetail record = documentSave(u"Tools catalogue 2024.indd");
    record.attributes = valueWrite().attributes;
    const dtpObjectWriteDetail reply = dtpObjectWriteInterface::writeObject(record);

    const auto entries = journal();
    EXPECT_EQ(paths(entries), (std::vector<std::string>{"/IntegrationAPI/documentupload", "/IntegrationAPI/ObjectWriteWS",
                                                         "/IntegrationAPI/ObjectWriteWS", "/IntegrationAPI/ObjectWriteWS"}));
    ASSERT_EQ(entries.size(), 4u);
    const std::string& upload = entries[0].body;
    EXPECT_NE(upload.find("name=\"name\"\r\n\r\nTools catalogue 2024.indd\r\n"), std::string::npos) << upload;
    EXPECT_NE(upload.find(std::string(kDocumentBytes.begin(), kDocumentBytes.end())), std::string::npos);
    EXPECT_NE(upload.find("Content-Type: application/octet-stream"), std::string::npos);
    // The server wraps the path in line breaks; the write refers to the path alone.
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_NE(entries[i].body.find("<filePath>/vorn/upload/Tools catalogue 2024.indd</filePath>"),
                  std::string::npos)
            << entries[i].body;
    EXPECT_EQ(retryPauses.size(), 2u);

    EXPECT_EQ(reply.status, u"OK");
    ASSERT_EQ(reply.attributes.size(), 1u);
    EXPECT_EQ(reply.attributes[0].id.id, u"description");
    EXPECT_EQ(reply.attributes[0].values, std::vector<std::u16string>{u"Hex bolt, zinc plated"});
    EXPECT_EQ(reply.attributes[0].result, 0);
    EXPECT_EQ(reply.objectRef, record.objectRef);
    EXPECT_EQ(reply.parentObjectRef, record.parentObjectRef);
    EXPECT_TRUE(reply.documentData.empty());
    EXPECT_TRUE(alerts().empty());
}

TEST_F(dtpObjectWriteInterfaceTest, ValueWriteWithoutDocumentMakesNoUpload) {
    dtpObjectWriteDetail record = valueWrite();
    record.attributes.emplace_back(dtpAttribID(u"price"), std::vector<std::u16string>{u"1.20"});
    const dtpObjectWriteDetail reply = dtpObjectWriteInterface::writeObject(record);
    EXPECT_EQ(paths(journal()), std::vector<std::string>{"/IntegrationAPI/ObjectWriteWS"});
    EXPECT_EQ(journal()[0].body.find("filePath"), std::string::npos);
    ASSERT_EQ(reply.attributes.size(), 2u);
    EXPECT_EQ(reply.attributes[0].result, 0);
    EXPECT_EQ(reply.attributes[1].result, 2);  // read-only in the sample data
}

TEST_F(dtpObjectWriteInterfaceTest, FailedUploadStopsEveryKindOfWrite) {
    struct Case {
        std::u16string name;
        size_t alertCount;  // the HTTP layer logs a refusal; an empty answer is shown
    };
    for (const Case& c : {Case{u"Refused.indd", 0}, Case{u"Empty.indd", 1}, Case{u"../escape.indd", 0}}) {
        SCOPED_TRACE(dtpVORNStringUtils::toUTF8(c.name));
        server->server->clearJournal();
        dtpUserMessageRecorder::getInstance().clear();
        dtpObjectWriteDetail record = documentSave(c.name);
        record.status = u"OK";  // what the caller put in must not pass for the server's verdict

        EXPECT_EQ(dtpObjectWriteInterface::writeObject(record).status, u"");
        const std::u16string uploadFailed = u"The document upload failed: ";
        const dtpObjectWriteDetail checked = dtpObjectWriteInterface::preDocumentWrite(record, u"DTPDocument");
        EXPECT_EQ(checked.status.rfind(uploadFailed, 0), 0u) << dtpVORNStringUtils::toUTF8(checked.status);
        EXPECT_EQ(checked.currentRevision, u"3");
        const std::u16string written = dtpObjectWriteInterface::documentWrite(record).status;
        EXPECT_EQ(written.rfind(uploadFailed, 0), 0u) << dtpVORNStringUtils::toUTF8(written);
        std::string path = "unchanged";
        EXPECT_FALSE(dtpObjectWriteInterface::uploadDocument(record, path));
        EXPECT_EQ(path, "");

        EXPECT_EQ(calls("documentupload"), 4u);
        EXPECT_EQ(calls("ObjectWriteWS"), 0u);
        ASSERT_EQ(alerts().size(), 4 * c.alertCount);
        if (c.alertCount) {
            EXPECT_NE(alerts()[0].text.find(u"empty return value"), std::u16string::npos);
        }
    }
}

TEST_F(dtpObjectWriteInterfaceTest, WithoutConnectionNothingIsSentAndEveryResultIsAFailure) {
    disconnect();
    dtpObjectWriteDetail record = documentSave(u"Tools.indd");
    record.status = u"OK";
    EXPECT_EQ(dtpObjectWriteInterface::writeObject(record).status, u"");
    EXPECT_EQ(dtpObjectWriteInterface::writeObject(valueWrite()).status, u"");
    EXPECT_EQ(dtpObjectWriteInterface::preDocumentWrite(record, u"DTPDocument").status, u"");
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(record).status, u"");
    std::string path;
    EXPECT_FALSE(dtpObjectWriteInterface::uploadDocument(record, path));
    EXPECT_FALSE(dtpObjectWriteInterface::writeFileToPath(u"/reports/a.pdf", kDocumentBytes));
    EXPECT_TRUE(journal().empty());
    EXPECT_NE(data.log().find("enter document upload for: Tools.indd"), std::string::npos);
    EXPECT_NE(data.log().find("enter write file to path for: /reports/a.pdf"), std::string::npos);
}

TEST_F(dtpObjectWriteInterfaceTest, DocumentSaveValidatesThenStores) {
    dtpObjectWriteDetail stale = documentSave(u"Tools.indd");
    stale.currentRevision = u"2";
    stale.documentData.clear();
    const dtpObjectWriteDetail checked = dtpObjectWriteInterface::preDocumentWrite(stale, u"DTPDocument");
    EXPECT_EQ(checked.status, u"Revision conflict: the server has revision 3");
    EXPECT_EQ(checked.objectRef, stale.objectRef);
    EXPECT_EQ(checked.name, u"Tools.indd");
    EXPECT_NE(journal().back().body.find("<newObjectUserType_3>DTPDocument</newObjectUserType_3>"), std::string::npos);

    server->server->clearJournal();
    const dtpServiceResult stored = dtpObjectWriteInterface::documentWrite(documentSave(u"Tools.indd"));
    EXPECT_EQ(stored.status, u"OK");
    EXPECT_EQ(paths(journal()),
              (std::vector<std::string>{"/IntegrationAPI/documentupload", "/IntegrationAPI/ObjectWriteWS"}));

    // The write counted the revision up: the one sent is stale now.
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(documentSave(u"Tools.indd")).status,
              u"Revision conflict: the server has revision 4");

    // Without its file the server refuses to store a new document.
    dtpObjectWriteDetail withoutFile = documentSave(u"Leaflet.indd");
    withoutFile.objectRef = dtpVORNObjectRef(u"", u"DTPDocument");
    withoutFile.documentData.clear();
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(withoutFile).status, u"No document file");
}

// The write's reply is late (the server stored it, the client's time-out ends the wait): the
// write goes out again on a new connection, the server refuses the revision it has already, and
// the client, having asked the server, answers success. An upload refused gives the server's text.
TEST_F(dtpObjectWriteInterfaceTest, AWriteStoredButUnansweredIsASuccessAndFailuresSayWhy) {
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.STO = 1; });
    dtpObjectWriteDetail save = documentSave(u"Tools.indd");
    ASSERT_EQ(dtpObjectWriteInterface::preDocumentWrite(save, u"DTPDocument").status, u"OK");  // the connection kept
    vorntest::Injection late;
    late.kind = vorntest::Injection::Kind::Late;
    late.path = "ObjectWriteWS";
    late.delayMs = 2500;
    inject(late);
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(save).status, u"OK");
    EXPECT_EQ(calls("ObjectWriteWS"), 4u) << "pre-write, the write, its second sending, the question";
    save.currentRevision = u"4";
    save.documentData.clear();
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(save).status, u"OK") << "the server holds revision 4";

    // A stale write that was answered stays a conflict: only an unanswered one is asked about.
    save.currentRevision = u"3";
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(save).status, u"Revision conflict: the server has revision 5");

    const vorntest::Injection refused = vorntest::Injection::HttpStatus(507, "documentupload", 1, "the file store is full");
    inject(refused);
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(documentSave(u"Tools.indd")).status,
              u"The document upload failed: HTTP 507: the file store is full");
    // A fault envelope or a page of markup tells its text, not its XML.
    inject(vorntest::Injection::HttpStatus(
        500, "documentupload", 1,
        "<?xml version=\"1.0\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
        "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>disk full</faultstring></SOAP-ENV:Fault>"
        "</SOAP-ENV:Body></SOAP-ENV:Envelope>"));
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(documentSave(u"Tools.indd")).status,
              u"The document upload failed: HTTP 500: disk full");
    inject(vorntest::Injection::HttpStatus(502, "documentupload", 1, "<html><h1>Bad Gateway</h1>\n<p>the store is away</p></html>"));
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(documentSave(u"Tools.indd")).status,
              u"The document upload failed: HTTP 502: Bad Gateway the store is away");
}

// A write whose reply never comes on a new connection: the client asks the server before it sends
// the write again. Stored already (the reply was late), the write succeeds without a second
// sending; not stored yet (the server sat on the request), it goes again and is stored once. A
// write that names no revision, which the server would store twice, never goes again.
TEST_F(dtpObjectWriteInterfaceTest, AnUnansweredWriteOnANewConnectionIsAskedAboutBeforeItGoesAgain) {
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.STO = 1; });
    const auto revision = [this] { return server->server->documents().find("DOC-1")->revision; };
    dtpObjectWriteDetail save = documentSave(u"Tools.indd");
    save.documentData.clear();  // the server has the file since the sample's first write

    unanswered(vorntest::Injection::Kind::Late);  // stored, then the reply waits
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(save).status, u"OK");
    EXPECT_EQ(calls("ObjectWriteWS"), 2u) << "the write and the question, no second write";
    EXPECT_EQ(revision(), 4);

    dtpObjectWriteDetail withoutRevision = save;
    withoutRevision.currentRevision.clear();
    unanswered(vorntest::Injection::Kind::Late);
    EXPECT_NE(dtpObjectWriteInterface::documentWrite(withoutRevision).status, u"OK");
    EXPECT_EQ(calls("ObjectWriteWS"), 1u) << "a write without its revision goes once";

    save.currentRevision = u"4";
    unanswered(vorntest::Injection::Kind::Delay);  // the request waits, then is carried out
    EXPECT_EQ(dtpObjectWriteInterface::documentWrite(save).status, u"OK");
    EXPECT_EQ(revision(), 5) << "stored by the second sending";
    awaitWrites(2);
    EXPECT_EQ(revision(), 5) << "the late first sending is refused";
}

// A value write whose reply never comes, on a kept-alive connection or a new one: the client
// reads the values back before anything else. The server holds them (the reply was late): the
// write is written, with no second sending. It does not hold them yet (the server sat on the
// request): the write goes once more. The server cannot tell: the write fails and goes no more.
TEST_F(dtpObjectWriteInterfaceTest, AnUnansweredValueWriteIsAskedAboutAndNeverSentTwice) {
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.STO = 1; });
    dtpObjectWriteDetail write = valueWrite();
    write.attributes.emplace_back(dtpAttribID(u"price"), std::vector<std::u16string>{u"1.20"});  // read-only
    write.renameExisting = true;
    write.name = u"Hex bolt M8";
    ASSERT_EQ(dtpObjectWriteInterface::writeObject(write).status, u"OK");  // the connection kept
    write.attributes.pop_back();
    for (const bool newConnection : {false, true}) {
        SCOPED_TRACE(newConnection ? "new connection" : "kept-alive connection");
        write.attributes[0].values = {newConnection ? u"Hex bolt, hot-dip galvanised" : u"Hex bolt, stainless"};
        unanswered(vorntest::Injection::Kind::Late, newConnection);
        const dtpObjectWriteDetail reply = dtpObjectWriteInterface::writeObject(write);
        EXPECT_EQ(reply.status, u"OK");
        ASSERT_EQ(reply.attributes.size(), 1u);
        EXPECT_EQ(reply.attributes[0].result, 0);
        EXPECT_EQ(reply.attributes[0].values, write.attributes[0].values);
        EXPECT_EQ(reply.objectRef, write.objectRef);
        EXPECT_TRUE(reply.renameExisting);
        EXPECT_EQ(reply.name, u"Hex bolt M8");
        EXPECT_EQ(paths(journal()), (std::vector<std::string>{"/IntegrationAPI/ObjectWriteWS", "/IntegrationAPI/ObjectRetrievalWS"}))
            << "the write and the question, no second write";
    }

    write.attributes[0].values = {u"Hex bolt, black oxide"};
    unanswered(vorntest::Injection::Kind::Delay, true);
    EXPECT_EQ(dtpObjectWriteInterface::writeObject(write).status, u"OK");
    EXPECT_EQ(calls("/IntegrationAPI/ObjectRetrievalWS"), 1u) << "asked, not held yet, and sent once more";
    EXPECT_EQ(dtpObjectWriteInterface::holdsWrittenValues(write), std::optional<bool>(true));
    awaitWrites(2);  // the second sending and the first one, served after its wait

    write.attributes[0].values = {u"Hex bolt, brass"};
    unanswered(vorntest::Injection::Kind::Late, true);
    inject(httpStatus("ObjectRetrievalWS", 404, 1));
    EXPECT_EQ(dtpObjectWriteInterface::writeObject(write).status, u"");
    EXPECT_EQ(calls("/IntegrationAPI/ObjectWriteWS"), 1u) << "the server could not tell: not sent again";
    EXPECT_NE(data.log().find("dtpObjectWriteInterface::writeObject went unanswered, and the server could not say "
                              "whether it was carried out: it is not sent again"),
              std::string::npos);
}

TEST_F(dtpObjectWriteInterfaceTest, UploadDocumentGivesTheServerPath) {
    dtpObjectWriteDetail package;
    package.name = u"job 12.zip";
    package.documentData = kDocumentBytes;
    std::string path;
    EXPECT_TRUE(dtpObjectWriteInterface::uploadDocument(package, path));
    EXPECT_EQ(path, "/vorn/upload/job 12.zip");
    EXPECT_EQ(calls("ObjectWriteWS"), 0u);

    package.documentData.clear();
    EXPECT_FALSE(dtpObjectWriteInterface::uploadDocument(package, path));
    EXPECT_EQ(path, "");
    EXPECT_EQ(journal().size(), 1u);
}

TEST_F(dtpObjectWriteInterfaceTest, WriteFileToPathIsTrueWhenTheServerTookTheFile) {
    EXPECT_TRUE(dtpObjectWriteInterface::writeFileToPath(u"/reports/Pr\u00fcfung.pdf", kDocumentBytes));
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0].path, "/IntegrationAPI/fileupload");
    EXPECT_NE(journal()[0].body.find("name=\"path\"\r\n\r\n/reports/Pr\xc3\xbc" "fung.pdf\r\n"), std::string::npos);

    EXPECT_FALSE(dtpObjectWriteInterface::writeFileToPath(u"/readonly/report.pdf", kDocumentBytes));
    EXPECT_FALSE(dtpObjectWriteInterface::writeFileToPath(u"/reports/../etc/passwd", kDocumentBytes));
}

TEST_F(dtpObjectWriteInterfaceTest, ReplyOfWriteIsReadWhateverItLacks) {
    inject(rawReply("ObjectWriteWS", "xmlns:objw=\"urn:ObjectWriteWS\"",
                    "<objw:writeResponse><result>"
                    "<attributes><attribID>price</attribID><referenceID>acc-1</referenceID>"
                    "<attribValue>1</attribValue><attribValue>2</attribValue></attributes>"
                    "<attributes result=\"3\"><attribID>note</attribID><referenceID></referenceID></attributes>"
                    "<pages><content>AQID</content><placedItems><item xsi:nil=\"true\"/>"
                    "<autopageSections nthInSection=\"2\"><sectionID>S-1</sectionID></autopageSections>"
                    "</placedItems><versionObjectID>V-1</versionObjectID></pages>"
                    "<contextID>ctx-en</contextID><objectType>Product</objectType><name>Bolt</name>"
                    "<workspaceID>ws-main</workspaceID><renameExisting>true</renameExisting>"
                    "<currentRevision>9</currentRevision></result></objw:writeResponse>"));
    const dtpObjectWriteDetail reply = dtpObjectWriteInterface::writeObject(valueWrite());
    EXPECT_EQ(reply.status, u"");
    ASSERT_EQ(reply.attributes.size(), 2u);
    EXPECT_EQ(reply.attributes[0].id.attributeRef.id, u"acc-1");
    EXPECT_EQ(reply.attributes[0].values, (std::vector<std::u16string>{u"1", u"2"}));
    EXPECT_EQ(reply.attributes[0].result, dtpObjectWriteDetail::Attrib::kNoResult);
    EXPECT_EQ(reply.attributes[1].result, 3);
    EXPECT_TRUE(reply.attributes[1].id.attributeRef.isEmpty());
    EXPECT_EQ(reply.objectRef, dtpVORNObjectRef(u"", u"Product"));
    EXPECT_TRUE(reply.renameExisting);
    EXPECT_EQ(reply.currentRevision, u"");  // not part of a write's answer
    ASSERT_EQ(reply.pages.size(), 1u);
    EXPECT_EQ(reply.pages[0].content, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(reply.pages[0].versionObjectID, u"");
    ASSERT_EQ(reply.pages[0].placedItems.size(), 1u);
    EXPECT_EQ(reply.pages[0].placedItems[0].item, dtpVORNObjectRef());
    ASSERT_EQ(reply.pages[0].placedItems[0].autopageSections.size(), 1u);
    EXPECT_EQ(reply.pages[0].placedItems[0].autopageSections[0].sectionID, u"S-1");
    EXPECT_EQ(reply.pages[0].placedItems[0].autopageSections[0].nthInSection, 2);
}

TEST_F(WireForm, RecordWithoutDocumentOrParentTypeSendsNeitherPathNorParent) {
    dtpObjectWriteDetail record = valueWrite();
    record.parentObjectRef = dtpVORNObjectRef(u"PUB-1", u"");
    const objw__ObjectWriteDetail& wire = convert(record);
    EXPECT_EQ(wire.filePath, nullptr);
    EXPECT_EQ(wire.parentObjectID, nullptr);
    EXPECT_EQ(wire.parentObjectType, nullptr);
    EXPECT_EQ(wire.status, nullptr);
    ASSERT_NE(wire.objectID, nullptr);
    EXPECT_EQ(*wire.objectID, "P-100");
    // Both attributes are always written, an empty one as empty text.
    ASSERT_NE(wire.beforePageInternalID, nullptr);
    EXPECT_EQ(*wire.beforePageInternalID, "");
    ASSERT_NE(wire.canWriteInheritedAttribute, nullptr);
    EXPECT_FALSE(*wire.canWriteInheritedAttribute);

    record.objectRef.objectID.clear();
    EXPECT_EQ(convert(record).objectID, nullptr);
}

TEST_F(WireForm, ValuesKeepTheirOrderAndAlwaysCarryAReference) {
    dtpObjectWriteDetail record = valueWrite();
    dtpAttribID referenced(u"quantity", 2, dtpTransformation::ID(u"upper"));
    referenced.setAttributeRefID(u"acc-7");
    record.attributes = {dtpObjectWriteDetail::Attrib(referenced, {u"first", u"second"}),
                         dtpObjectWriteDetail::Attrib(dtpAttribID(u"note"), {})};
    record.additionalWrites.push_back(
        {{dtpObjectWriteDetail::Attrib(dtpAttribID(u"name"), {u"Nut"})}, dtpVORNObjectRef(u"P-400", u"Product")});
    const objw__ObjectWriteDetail& wire = convert(record);
    ASSERT_EQ(wire.attributes.size(), 2u);
    EXPECT_EQ(wire.attributes[0]->attribID, "quantity");
    EXPECT_EQ(wire.attributes[0]->referenceID, "acc-7");
    EXPECT_EQ(wire.attributes[0]->attribValue, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(wire.attributes[0]->result, nullptr);
    EXPECT_EQ(wire.attributes[1]->referenceID, "");
    ASSERT_EQ(wire.AdditionalWrites.size(), 1u);
    ASSERT_NE(wire.AdditionalWrites[0]->objectRef, nullptr);
    EXPECT_EQ(wire.AdditionalWrites[0]->objectRef->objectID, "P-400");
    EXPECT_EQ(wire.AdditionalWrites[0]->objectRef->objectTypeID, "Product");
    EXPECT_EQ(wire.AdditionalWrites[0]->attributes[0]->attribValue, std::vector<std::string>{"Nut"});
}

// A preview goes from the record's bytes into the message in pieces: the text is the one
// base64 text of all the bytes, whatever group the pieces and the end fall in.
TEST_F(WireForm, APreviewOfManyPiecesIsSentAsTheBase64TextOfItsBytes) {
    dtpObjectWriteDetail record;
    for (const size_t size : {size_t{2}, size_t{12288}, size_t{12289}, size_t{3 * 12288 + 2}}) {
        dtpObjectWriteDetail::PageDetail page;
        for (size_t i = 0; i < size; ++i) page.content.push_back(static_cast<uint8_t>(i * 7 + i / 251));
        record.pages.push_back(page);
    }
    const objw__ObjectWriteDetail& wire = convert(record);
    ASSERT_EQ(wire.pages.size(), record.pages.size());
    for (size_t i = 0; i < record.pages.size(); ++i) {
        const std::vector<uint8_t>& bytes = record.pages[i].content;
        ASSERT_NE(wire.pages[i]->content, nullptr);
        EXPECT_EQ(sentText(*wire.pages[i]->content), base64Encode(bytes.data(), bytes.size(), false)) << bytes.size();
    }
}

TEST_F(WireForm, PagesCarryContentAsBase64AndNotesWithTheirBounds) {
    dtpObjectWriteDetail record;
    dtpObjectWriteDetail::PageDetail page;
    page.content = {'a', 'b', 'c'};
    page.placedItems.push_back({dtpVORNObjectRef(u"P-100", u"Product"), {{u"S-1", 3}}});
    page.noteSettings.push_back({10, 20, 30, 40, u"N-1", true, u"Check price"});
    page.noteSettings.push_back({0, 0, 0, 0, u"N-2", false, u""});
    page.plannedPageObjectID = u"PP-1";
    record.pages = {page, dtpObjectWriteDetail::PageDetail()};
    record.pages[1].content = {'a'};
    dtpObjectWriteDetail::PageDetail empty;
    record.pages.push_back(empty);

    const objw__ObjectWriteDetail& wire = convert(record);
    ASSERT_EQ(wire.pages.size(), 3u);
    const objw__PageDetail& first = *wire.pages[0];
    ASSERT_NE(first.content, nullptr);
    EXPECT_EQ(sentText(*first.content), "YWJj");
    EXPECT_EQ(sentText(*wire.pages[1]->content), "YQ==");
    EXPECT_EQ(wire.pages[2]->content, nullptr);
    EXPECT_EQ(first.versionObjectID, nullptr);
    ASSERT_NE(first.plannedPageObjectID, nullptr);
    EXPECT_EQ(*first.plannedPageObjectID, "PP-1");
    ASSERT_EQ(first.placedItems.size(), 1u);
    EXPECT_EQ(first.placedItems[0]->item->objectID, "P-100");
    EXPECT_EQ(first.placedItems[0]->autopageSections[0]->sectionID, "S-1");
    EXPECT_EQ(first.placedItems[0]->autopageSections[0]->nthInSection, 3);

    ASSERT_EQ(first.noteSettings.size(), 2u);
    const objw__NoteSetting& note = *first.noteSettings[0];
    EXPECT_EQ(note.l, 10);
    EXPECT_EQ(note.t, 20);
    EXPECT_EQ(note.r, 40);
    EXPECT_EQ(note.b, 30);
    EXPECT_EQ(note.noteID, "N-1");
    ASSERT_NE(note.status, nullptr);
    EXPECT_TRUE(*note.status);
    EXPECT_EQ(*note.newText, "Check price");
    const objw__NoteSetting& silent = *first.noteSettings[1];
    EXPECT_EQ(silent.newText, nullptr);
    ASSERT_NE(silent.status, nullptr);
    EXPECT_FALSE(*silent.status);
    EXPECT_EQ(silent.noteID, "N-2");
}
