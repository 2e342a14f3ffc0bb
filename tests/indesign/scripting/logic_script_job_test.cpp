// Server jobs through `vornhost --server run`: the plan job (log-in, settings, a document from plan
// "12", a product placed on its page, a section paginated, the document saved to the server and
// closed), a handler script moving what the job places; a log-in that fails ends the job with
// exit status 1, and neither a wrong password nor a stopped server leaves anything in the data
// folder but the log.
#include "FileContent.h"
#include "ProgramRun.h"
#include "clientTestSupport.h"
#include "DocumentStore.h"
#include "EventScriptSupport.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

using namespace clienttest;

namespace {

namespace fs = std::filesystem;

const std::string kMarker = "marker-Pw-5519";

// A home with a data folder of its own and a job that logs in.
class ScriptJob : public ClientTest {
protected:
    ScriptJob() : home(fs::path(data.path) / "home") {
        writeLogOptions(false);
        std::ofstream(home / "login.jsx") << "var plugin = app.vornLogicPlugin;\n"
                                             "if (!plugin.connectToDatabase(app.scriptArgs.getValue('server'), 'demo',\n"
                                             "                              app.scriptArgs.getValue('password')))\n"
                                             "    throw new Error('log-in refused');\n"
                                             "'logged in';\n";
    }
    // The log writes every script call, log-in and SOAP exchange; with record, the traffic is
    // recorded too.
    void writeLogOptions(bool record) {
        const fs::path dataFolder = home / "vorn-dtp" / "indesign";
        fs::create_directories(dataFolder / "logs");
        std::string options = "<dtpLogOptions>\n\t<dtpLogFile targetName=\"all\" file=\"" +
                              (dataFolder / "logs" / "job.log").string() + "\" maxsize=\"10485760\" />\n";
        for (const char* category : {"script", "serverLog", "trace", "soap:sent", "soap:received",
                                     "dtpXMLActionHandler", "generic/dbinterface/dtpDBInterface.cpp"})
            options += std::string("\t<dtpLogRule category=\"") + category + "\" level=\"finest\" target=\"all\" />\n";
        if (record) options += "\t<dtpLogRule category=\"commsState\" level=\"msgrecord\" target=\"all\" />\n";
        std::ofstream(dataFolder / "inVORNLogOptions.xml") << options << "</dtpLogOptions>\n";
    }
    ProgramOutcome runJob(const std::string& server, const std::string& password, const std::string& job = "login.jsx",
                          const std::string& options = "", const std::string& arguments = "") {
        return RunProgram("HOME=" + home.string() + " " + VORNHOST_PROGRAM + " --server " + options + " run " +
                          (home / job).string() + " server=" + server + " password=" + password + " " + arguments);
    }
    // The plan job; with paginate=1 in its arguments it paginates section S-AP too. The settings it
    // loads name the test server, which starts without saved documents.
    ProgramOutcome runPlanJob(const std::string& arguments, const std::string& options = "") {
        restartServer();
        const std::string address = dtpVORNStringUtils::toUTF8(server->http());
        std::ofstream(home / "vorn-dtp" / "indesign" / "config.xml")
            << "<VORNAPPDATA S=\"" << address << "\" UN=\"demo\" STO=\"20\" CTO=\"20\" MSR=\"1\"/>";
        std::ofstream(home / "plan.jsx")
            << "var plugin = app.vornLogicPlugin;\n"
               "function arg(name) { return app.scriptArgs.getValue(name); }\n"
               "if (!plugin.connectToDatabase(arg('server'), 'demo', arg('password'))) throw new Error('log-in refused');\n"
               "plugin.loadPreferences('Local_HOME_config');\n"
               "var doc = plugin.createDocumentFromPlan('ctx-de', 'Main', 'PP-12', 'Planned Page');\n"
               "$.writeln('document ' + doc.name + ', pages ' + doc.pages.count());\n"
               "$.writeln('placed ' + doc.pages.item(0).xmlAction('<placedata x=\"0\" y=\"0\" versionid=\"V-TC24\">' +\n"
               "          '<objectplace><objectref O=\"P-200\" OT=\"Product\"/></objectplace></placedata>'));\n"
               "if (arg('paginate') == '1')\n"
               "    $.writeln('paginated ' + plugin.xmlAction('<autopage2 V=\"V-AP\" processInternalID=\"job\">' +\n"
               "              '<mount sectionID=\"S-AP\"/></autopage2>'));\n"
               "$.writeln('saved ' + doc.xmlAction('<saveDocumentToDB sectionID=\"S-1\" dataChoice=\"3\" contextID=\"ctx-de\"/>'));\n"
               "$.writeln('closed ' + doc.xmlAction('<closeDocument/>'));\n"
               "app.documents.length;\n";
        return runJob(address, "demo", "plan.jsx", options, arguments);
    }
    // The left edges of the frames placed with the object outside the plan's cells, as the page
    // detail that the save wrote to the server holds them; the server's document and the detail
    // must be the only ones of plan "12".
    std::vector<double> freeFramesOf(const std::string& object) const {
        std::vector<vorntest::StoredDocument> saved;
        for (const vorntest::StoredDocument& document : server->server->documents().childrenOf("S-1"))
            if (document.name == "TC24_12") saved.push_back(document);
        EXPECT_EQ(saved.size(), 1u);
        if (saved.size() != 1 || saved.front().pages.size() != 1) return {};
        const vorntest::StoredPage& page = saved.front().pages.front();
        EXPECT_EQ(page.version, "V-TC24");
        EXPECT_EQ(page.plannedPage, "PP-12");
        std::string space;
        for (const auto& [id, value] : page.attributes)
            if (id == "zorva.page.spacedata") space = value;
        dtpXMLElement detail;
        detail.fromString(dtpVORNStringUtils::fromUTF8(space));
        std::vector<double> lefts;
        for (const dtpXMLElement& frame : detail.children)
            if (frame.name == u"Frame" && frame.getAttribute(u"O") == dtpVORNStringUtils::fromUTF8(object) &&
                frame.getAttribute(u"CID").empty())
                for (const dtpXMLElement& rect : frame.children)
                    if (rect.name == u"Rect") lefts.push_back(rect.getDoubleAttribute(u"L"));
        return lefts;
    }
    // The data folder's files other than the log's own.
    std::vector<std::string> writtenBesideTheLog() const {
        std::vector<std::string> files;
        const fs::path dataFolder = home / "vorn-dtp" / "indesign";
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dataFolder)) {
            const fs::path relative = fs::relative(entry.path(), dataFolder);
            // The markers of the folders the plug-ins made are written at start-up, whatever the job.
            if (entry.is_regular_file() && *relative.begin() != "logs" && relative != "inVORNLogOptions.xml" &&
                relative.filename() != ".vorn-made")
                files.push_back(relative.string());
        }
        return files;
    }
    std::vector<std::string> filesWith(const std::string& text) const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home))
            if (entry.is_regular_file() && ReadFile(entry.path().string()).find(text) != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }

    const fs::path home;
};

TEST_F(ScriptJob, TheRightPasswordLogsInAndTheJobSucceeds) {
    const ProgramOutcome outcome = runJob(dtpVORNStringUtils::toUTF8(server->http()), "demo");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("result: logged in"), std::string::npos) << outcome.output;
}

// The whole job: plan "12" becomes a document of one page, P-200 goes to the margin box's left edge
// (its top lands above the page today: templates of another page height are centred vertically),
// S-AP is paginated into a document of its own, and the plan's document reaches the server with
// one page detail for its page and version before it is closed. The pagination job's templates
// (the publication's master document and the product template) stay open for the job's later runs,
// so the script counts two documents at its end; the host closes them.
TEST_F(ScriptJob, ThePlanJobBuildsPlacesPaginatesSavesAndCloses) {
    const ProgramOutcome outcome = runPlanJob("paginate=1");
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    for (const char* line : {"document TC24_12, pages 1\n", "saved OK\n", "closed OK\n", "result: 2\n",
                             "closed [PUB-AP]\n", "closed [TPL-ap-product]\n"})
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
    std::smatch placed;
    ASSERT_TRUE(std::regex_search(outcome.output, placed, std::regex("placed (<placedata [^\n]*)")))
        << outcome.output;
    dtpXMLElement reply;
    reply.fromString(dtpVORNStringUtils::fromUTF8(placed[1]));
    EXPECT_TRUE(reply.getBoolAttribute(u"isPasteboardLocation"));
    EXPECT_DOUBLE_EQ(reply.getDoubleAttribute(u"x"), 36) << "the margin box's left edge on the pasteboard";
    // All twelve products of the section mounted.
    EXPECT_TRUE(std::regex_search(outcome.output, std::regex("paginated <autopage2 [^\n]*>\n\t<mount mountNth=\"12\" "
                                                             "sectionID=\"S-AP\" />")))
        << outcome.output;
    const std::vector<double> lefts = freeFramesOf("P-200");
    ASSERT_FALSE(lefts.empty());
    EXPECT_DOUBLE_EQ(*std::min_element(lefts.begin(), lefts.end()), 36);
}

// A handler script in the job's scripts folder moves the job's own place of P-200 (the one at the
// margin box's left edge) to x 200; the frames of the template follow.
TEST_F(ScriptJob, AHandlerScriptMovesWhatTheJobPlaces) {
    writeHandlerScript(home / "scripts" / "VORNEventHandlers", "defaultHandler.jsx",
                       "var ev = app.vornLogicEvent;\n"
                       "if (ev.getValue('event') == 'beforeMount' && ev.getValue('objectID') == 'P-200' &&\n"
                       "    ev.getValue('mountX') == '36')\n"
                       "    ev.setValue('mountX', '200');\n");
    const ProgramOutcome outcome = runPlanJob("", "--scripts " + (home / "scripts").string());
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    std::vector<double> lefts = freeFramesOf("P-200");
    std::sort(lefts.begin(), lefts.end());
    // The template's name and description frames at its left edge, image and price 170 to the right.
    EXPECT_EQ(lefts, (std::vector<double>{200, 200, 370, 370}));
}

TEST_F(ScriptJob, AWrongPasswordEndsTheJobAndIsInNoLogOutputOrRecording) {
    writeLogOptions(true);
    const ProgramOutcome outcome = runJob(dtpVORNStringUtils::toUTF8(server->http()), kMarker);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("log-in refused"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find(kMarker), std::string::npos) << outcome.output;
    // The server saw the log-in: the password went out, and nowhere else.
    EXPECT_NE(ReadFile((home / "vorn-dtp" / "indesign" / "logs" / "job.log").string()).find("authenticate"),
              std::string::npos);
    EXPECT_EQ(filesWith(kMarker), std::vector<std::string>{});
}

TEST_F(ScriptJob, AStoppedServerEndsTheJobAndOnlyTheLogIsWritten) {
    const std::string address = dtpVORNStringUtils::toUTF8(server->http());
    stopServer();
    const ProgramOutcome outcome = runJob(address, kMarker);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("log-in refused"), std::string::npos) << outcome.output;
    EXPECT_EQ(writtenBesideTheLog(), std::vector<std::string>{});
    EXPECT_EQ(filesWith(kMarker), std::vector<std::string>{});
}

}  // namespace
