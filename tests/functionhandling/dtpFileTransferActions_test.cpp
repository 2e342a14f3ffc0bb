// File transfer actions against the test server: package upload, folio upload, process
// downloads and the fetch and save of a document, with a recording save handler.
#include "ScopedInstall.h"
#include "dtpFileTransferActions.h"

#include "ProgramRun.h"
#include "clientTestSupport.h"
#include "docmodelFakes.h"
#include "dtpSaveDocToDBHandler.h"

#include <gtest/gtest.h>

using namespace clienttest;
using docmodel_test::FakeDocumentHelper;
using docmodel_test::FakeFactory;
using docmodel_test::HostModel;
namespace fs = std::filesystem;

namespace {

// Sends XML requests to the file transfer actions and checks the reply, the requests in the test
// server's journal and the files left in the temporary folder. Uploaded bytes are cut out of the
// recorded multipart bodies, and archives are listed with unzip. For documents, OpeningFactory
// replaces the host's open call and RecordingSave keeps what would be saved to the database. The
// journal grows with each request, so tests clear it where they count or list requests anew.
class SavingHelper : public FakeDocumentHelper {
public:
    SavingHelper(HostModel& model, int32_t& saves) : FakeDocumentHelper(model), saves(saves) {}
    void saveDocument() override { ++saves; }
    int32_t& saves;
};

// Opens every path as the one fake document; "broken" in a name fails the open.
class OpeningFactory : public FakeFactory {
public:
    explicit OpeningFactory(HostModel& model) : FakeFactory(model), model(model) {}
    // The path is recorded before the failure check, so opens that fail are listed as well.
    std::unique_ptr<dtpDocument> openDocument(const std::u16string& path, bool suppressUserInterface) override {
        opened.push_back(path);
        withoutUserInterface = suppressUserInterface;
        if (path.find(u"broken") != std::u16string::npos) return nullptr;
        return std::make_unique<dtpDocument>(std::make_unique<SavingHelper>(model, saves));
    }
    HostModel& model;
    std::vector<std::u16string> opened;
    bool withoutUserInterface = false;
    // Kept in the factory because the helper that counts goes away with its document, while the
    // test reads the number afterwards.
    int32_t saves = 0;
};

class FileTransfer : public ClientTest {
protected:
    std::string package() const { return data.path + "tmp/package/"; }
    std::string folio() const { return data.path + "tmp/folio/article.folio"; }
    // Creates missing folders on the way. Binary mode matters because archives taken from request
    // bodies are written with this too.
    void write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Lists folders as well as files, so "Links" appears beside "Links/pic.png". With the error
    // code a missing package folder gives an empty list instead of an exception, and sorting is
    // needed because directory order is unspecified.
    std::vector<std::string> packageFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        // The marker of a folder the plug-ins made is theirs, no file of a package.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(package(), ec))
            if (entry.path().filename() != ".vorn-made")
                names.push_back(fs::relative(entry.path(), package()).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The bytes of a multipart form field of a request body.
    static std::string formField(const std::string& body, const std::string& name) {
        const size_t header = body.find("name=\"" + name + "\"");
        if (header == std::string::npos) return {};
        const size_t start = body.find("\r\n\r\n", header) + 4;
        return body.substr(start, body.find("\r\n--", start) - start);
    }
    // The last matching request wins, so after a retry this is the body of the retry.
    static std::string lastBodyOf(const std::string& path) {
        std::string body;
        for (const vorntest::JournalEntry& entry : journal())
            if (entry.path.find(path) != std::string::npos) body = entry.body;
        return body;
    }
    // The recorded paths include their query strings, which the fetch tests compare in full.
    static std::vector<std::string> pathsOf(const std::string& part) {
        std::vector<std::string> paths;
        for (const vorntest::JournalEntry& entry : journal())
            if (entry.path.find(part) != std::string::npos) paths.push_back(entry.path);
        return paths;
    }
};

TEST_F(FileTransfer, UploadPackageSendsTheArchiveAndRemovesItOnlyWhenTaken) {
    write(package() + "A.indd", "document A");
    write(package() + "Links/pic.png", "png bytes");
    // After the OK both the archive and A.indd are gone from the folder, while the linked files
    // stay for later use.
    EXPECT_EQ(dtpFileTransferActions::xmlAction_uploadPackage(u"<uploadPackage path=\"/jobs/A.zip\"/>"), u"OK");
    const std::string body = lastBodyOf("/IntegrationAPI/fileupload");
    EXPECT_EQ(formField(body, "path"), "/jobs/A.zip");
    const std::string sent = data.path + "sent.zip";
    write(sent, formField(body, "data"));
    const ProgramOutcome names = RunProgram("unzip -Z1 " + sent);
    EXPECT_EQ(names.output, "A.indd\nLinks/pic.png\n");
    EXPECT_EQ(packageFiles(), (std::vector<std::string>{"Links", "Links/pic.png"})) << "archive removed";

    // Refused by the server: its reason is the answer, and the folder stays as it was.
    write(package() + "B.indd", "document B");
    // The reply is checked only up to "HTTP 4", so any client error status will do, but it must be
    // the server's refusal and not a failure on this side.
    const std::u16string refused =
        dtpFileTransferActions::xmlAction_uploadPackage(u"<uploadPackage path=\"/readonly/report.pdf\"/>");
    EXPECT_EQ(refused.rfind(u"Failed to upload package: HTTP 4", 0), 0u) << dtpVORNStringUtils::toUTF8(refused);
    EXPECT_EQ(packageFiles(), (std::vector<std::string>{"B.indd", "Links", "Links/pic.png"}));
}

TEST_F(FileTransfer, AFailedPackageUploadKeepsTheFolderAndTheRetryPacksEveryDocument) {
    write(package() + "A.indd", "document A");
    write(package() + "B.indd", "document B");
    write(package() + "Links/pic.png", "png bytes");
    const std::vector<std::string> before = packageFiles();
    // The failure applies to one request only, so the second upload goes through. The body ends
    // with a line break that must not show up in the reply.
    const vorntest::Injection failure = vorntest::Injection::HttpStatus(500, "/IntegrationAPI/fileupload", 1, "the file store is full\n");
    inject(failure);
    EXPECT_EQ(dtpFileTransferActions::xmlAction_uploadPackage(u"<uploadPackage path=\"/jobs/A.zip\"/>"),
              u"Failed to upload package: HTTP 500: the file store is full");
    // Neither a missing document nor a leftover archive is allowed after the failure; the retry
    // depends on the folder being as it was.
    EXPECT_EQ(packageFiles(), before);

    EXPECT_EQ(dtpFileTransferActions::xmlAction_uploadPackage(u"<uploadPackage path=\"/jobs/A.zip\"/>"), u"OK");
    const std::string sent = data.path + "sent.zip";
    write(sent, formField(lastBodyOf("/IntegrationAPI/fileupload"), "data"));
    EXPECT_EQ(RunProgram("unzip -Z1 " + sent).output, "A.indd\nB.indd\nLinks/pic.png\n");
    // The archive held both documents, but only A.indd is taken out of the folder.
    EXPECT_EQ(packageFiles(), (std::vector<std::string>{"B.indd", "Links", "Links/pic.png"}));
}

TEST_F(FileTransfer, UploadPackageFailures) {
    EXPECT_EQ(dtpFileTransferActions::xmlAction_uploadPackage(u"<uploadPackage path=\"/jobs/A.zip\"/>"),
              u"Failed to zip package")
        << "no document";
    // With nothing to pack the action stops before it contacts the server.
    EXPECT_EQ(calls("/IntegrationAPI/fileupload"), 0u);

    write(package() + "A.indd", "document A");
    stopServer();
    const std::u16string reply = dtpFileTransferActions::xmlAction_uploadPackage(u"<uploadPackage path=\"/jobs/A.zip\"/>");
    EXPECT_EQ(reply.rfind(u"Failed to upload package: ", 0), 0u) << dtpVORNStringUtils::toUTF8(reply);
    EXPECT_EQ(packageFiles(), (std::vector<std::string>{"A.indd"}));
}

TEST_F(FileTransfer, UploadFolioDeletesTheFileOnceUploaded) {
    EXPECT_EQ(dtpFileTransferActions::xmlAction_uploadFolio(), u"Failed to upload folio") << "no folio file";
    // An empty file is treated like a missing one, and the count below shows that neither caused a
    // request.
    write(folio(), "");
    EXPECT_EQ(dtpFileTransferActions::xmlAction_uploadFolio(), u"Failed to upload folio") << "empty folio file";
    EXPECT_EQ(calls("/IntegrationAPI/documentupload"), 0u);

    write(folio(), "folio bytes");
    const vorntest::Injection refused = vorntest::Injection::HttpStatus(500, "/IntegrationAPI/documentupload");
    inject(refused);
    EXPECT_EQ(dtpFileTransferActions::xmlAction_uploadFolio(), u"");
    EXPECT_TRUE(fs::exists(folio())) << "kept after a failed upload";

    // The injected failure is used up by now, so the same file goes out with this call and is
    // deleted afterwards.
    const std::u16string reply = dtpFileTransferActions::xmlAction_uploadFolio();
    EXPECT_NE(reply.find(u"/vorn/upload/article.folio"), std::u16string::npos) << dtpVORNStringUtils::toUTF8(reply);
    const std::string body = lastBodyOf("/IntegrationAPI/documentupload");
    EXPECT_EQ(formField(body, "name"), "article.folio");
    EXPECT_EQ(formField(body, "data"), "folio bytes");
    EXPECT_FALSE(fs::exists(folio()));
}

TEST_F(FileTransfer, DownloadFileWritesOnlyPlainNamesIntoThePackageFolder) {
    const std::u16string failed = u"Failed to download file";
    // A path needs a leading separator, a process ID and a plain file name. Those that break this
    // are turned down without a request; only process 8 is well formed and so has to be refused by
    // the server.
    const struct {
        const char16_t* filePath;
        bool requested;
    } refused[] = {
        {u"//x.pdf", false}, {u"/7/..", false}, {u"/7/", false}, {u"/7/.", false},
        {u"7/x.pdf", false}, {u"", false},      {u"/8/x.pdf", true},  // no such process
    };
    for (const auto& c : refused) {
        // Cleared for each case, so the count belongs to this path alone.
        server->server->clearJournal();
        EXPECT_EQ(dtpFileTransferActions::xmlAction_downloadFile(u"<downloadFile filePath=\"" +
                                                                  std::u16string(c.filePath) + u"\"/>"),
                  failed)
            << dtpVORNStringUtils::toUTF8(c.filePath);
        EXPECT_EQ(calls("/IntegrationAPI/documentdownload"), c.requested ? 1u : 0u);
        EXPECT_EQ(packageFiles(), std::vector<std::string>());
    }

    const std::u16string expected = dtpVORNStringUtils::fromUTF8(package() + "x.pdf");
    // The answer on success is the full local path of the written file, not "OK".
    EXPECT_EQ(dtpFileTransferActions::xmlAction_downloadFile(u"<downloadFile filePath=\"/7/x.pdf\"/>"), expected);
    EXPECT_EQ(ReadFile(package() + "x.pdf"), "output of background process 7");
    EXPECT_EQ(formField(lastBodyOf("/IntegrationAPI/documentdownload"), "bgProcessID"), "7");
    // Backslashes separate as well, and the folder between process and name is dropped, so this
    // ends up as x.pdf again. The file from the call before is no obstacle.
    EXPECT_EQ(dtpFileTransferActions::xmlAction_downloadFile(u"<downloadFile filePath=\"\\7\\a\\x.pdf\"/>"), expected);

    // A link lying in the package folder is not written through.
    const std::string outside = data.path + "outside.txt";
    write(outside, "kept");
    // The link's target lies outside the package folder and already has content, so writing
    // through it would show as a changed file.
    fs::create_symlink(outside, package() + "y.pdf");
    EXPECT_EQ(dtpFileTransferActions::xmlAction_downloadFile(u"<downloadFile filePath=\"/7/y.pdf\"/>"), failed);
    EXPECT_EQ(ReadFile(outside), "kept");
}

TEST_F(FileTransfer, DownloadFileWithTheServerStoppedWritesNothing) {
    stopServer();
    EXPECT_EQ(dtpFileTransferActions::xmlAction_downloadFile(u"<downloadFile filePath=\"/7/x.pdf\"/>"),
              u"Failed to download file");
    // A failed request must not leave an empty or partial file behind.
    EXPECT_EQ(packageFiles(), std::vector<std::string>());
}

// The first added parameter is joined with "?" or, if the address already has a query, with "&".
// Reserved characters in the values are encoded so that "a&b=c" stays one value, and an empty
// value still gets its name.
TEST(FetchAddress, QueryIsAppendedAndEncoded) {
    const struct {
        const char16_t* url;
        const char16_t* workspace;
        const char16_t* context;
        const char* address;
    } cases[] = {
        {u"/restapi/doc file", u"Main", u"GL", "/restapi/doc%20file?workspace=Main&context=GL"},
        {u"/restapi/doc?v=1", u"Main", u"GL", "/restapi/doc?v=1&workspace=Main&context=GL"},
        {u"/restapi/doc", u"a&b=c", u"x y#", "/restapi/doc?workspace=a%26b%3Dc&context=x%20y%23"},
        {u"/restapi/doc", u"", u"", "/restapi/doc?workspace=&context="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dtpFileTransferActions::fetchAddress(c.url, c.workspace, c.context), c.address);
}

class FetchAndUpload : public FileTransfer {
protected:
    // The address and the name go into the XML unescaped, so test values must not contain quotes,
    // ampersands or angle brackets.
    std::u16string fetch(const std::u16string& url, const std::u16string& name = u"Leaflet.indd") {
        return dtpFileTransferActions::xmlAction_fetchAndUploadDocument(
            u"<fetchAndUploadDocument documentID=\"D-1\" documentName=\"" + name + u"\" contextID=\"GL\" "
            u"workspaceID=\"Main\" requestURL=\"" + url + u"\"/>");
    }
    // The factory keeps a reference to the model, so the model has to be declared before it.
    HostModel model;
    OpeningFactory factory{model};
    docmodel_test::RecordingSave save;
};

TEST_F(FetchAndUpload, FetchesStampsAndSavesTheDocument) {
    // The document already carries another ID than the request's D-1. That leads to a log entry,
    // checked further down, but does not stop the action: the record is overwritten.
    model.documentData.object = dtpVORNObjectRef(u"D-0", u"DTPDocument");
    EXPECT_EQ(fetch(u"/restapi/documents/Leaflet.vdoc"), u"OK");
    EXPECT_EQ(pathsOf("/restapi/documents/"),
              std::vector<std::string>{"/restapi/documents/Leaflet.vdoc?workspace=Main&context=GL"});
    // The local file is named after documentName and not after the address, and its bytes are
    // those the server holds.
    EXPECT_EQ(ReadFile(package() + "Leaflet.indd"), ReadFile(sample("documents/Leaflet.vdoc")));
    EXPECT_EQ(factory.opened, std::vector<std::u16string>{dtpVORNStringUtils::fromUTF8(package() + "Leaflet.indd")});
    EXPECT_EQ(model.documentData.object, dtpVORNObjectRef(u"D-1", u"DTPDocument"));
    EXPECT_EQ(factory.saves, 1);
    ASSERT_EQ(save.calls.size(), 1u);
    EXPECT_EQ(save.calls[0].record.object, dtpVORNObjectRef(u"D-1", u"DTPDocument")) << "stamped before the save";
    EXPECT_EQ(save.calls[0].request.mode, 3);
    // The parent names only a type; its ID is empty.
    EXPECT_EQ(save.calls[0].request.parent, dtpVORNObjectRef(u"", u"PublicationSection"));
    EXPECT_EQ(save.calls[0].request.context.id, u"GL");
    EXPECT_FALSE(save.calls[0].request.adopt);
    EXPECT_EQ(save.calls[0].request.checkMode, dtpSaveDocToDBHandler::kNoCheck);
    EXPECT_FALSE(save.calls[0].request.checkStructurePoints);
    EXPECT_NE(data.log().find("document has an id but doesn't match doc D-0, provided D-1"), std::string::npos);

    server->server->clearJournal();
    // A refused save without a text of its own gets the action's general message. Once replyText
    // is set, that text is passed on instead.
    save.answer = false;
    EXPECT_EQ(fetch(u"/restapi/documents/Leaflet.vdoc?rev=2"), u"Failed to save document to VORN");
    EXPECT_EQ(pathsOf("/restapi/documents/"),
              std::vector<std::string>{"/restapi/documents/Leaflet.vdoc?rev=2&workspace=Main&context=GL"});
    save.replyText = u"Revision conflict";
    EXPECT_EQ(fetch(u"/restapi/documents/Leaflet.vdoc"), u"Revision conflict") << "the save's own text";
}

TEST_F(FetchAndUpload, FailuresLeaveNoFileBehindAndSaveNothing) {
    // One message covers a failed download, a refused name and a file that cannot be opened.
    const std::u16string failed = u"Failed to open downloaded document for document with id >D-1<";
    EXPECT_EQ(fetch(u"/restapi/documents/missing file"), failed);
    EXPECT_EQ(pathsOf("/restapi/documents/"),
              std::vector<std::string>{"/restapi/documents/missing%20file?workspace=Main&context=GL"});
    server->server->clearJournal();
    // These are an escape to the parent folder, an empty name, the parent itself and a name with a
    // folder in it.
    for (const char16_t* name : {u"../Leaflet.indd", u"", u"..", u"a/b.indd"})
        EXPECT_EQ(fetch(u"/restapi/documents/Leaflet.vdoc", name), failed) << dtpVORNStringUtils::toUTF8(name);
    EXPECT_EQ(calls("/restapi/documents/"), 0u) << "a refused name is not fetched";
    EXPECT_EQ(packageFiles(), std::vector<std::string>());
    // This is where "../Leaflet.indd" would have ended up.
    EXPECT_FALSE(fs::exists(data.path + "tmp/Leaflet.indd"));

    // A file that does not open stays where it was written.
    EXPECT_EQ(fetch(u"/restapi/documents/Leaflet.vdoc", u"broken.indd"), failed);
    EXPECT_EQ(packageFiles(), std::vector<std::string>{"broken.indd"});
    // Removed by hand so that the empty folder expected after the next failure means something.
    fs::remove(package() + "broken.indd");

    stopServer();
    EXPECT_EQ(fetch(u"/restapi/documents/Leaflet.vdoc"), failed);
    EXPECT_EQ(packageFiles(), std::vector<std::string>());
    EXPECT_TRUE(save.calls.empty());
    // Covers all the attempts above, including the file that was downloaded but did not open.
    EXPECT_EQ(factory.saves, 0);
}

}  // namespace
