// Server jobs through `vornhost --server run`: a log-in that fails ends the job with exit status 1,
// and neither a wrong password nor a stopped server leaves anything in the data folder but the log.
#include "FileContent.h"
#include "ProgramRun.h"
#include "clientTestSupport.h"
#include "dtpVORNStringUtils.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace clienttest;

namespace {

namespace fs = std::filesystem;

// Runs log-in jobs as a separate program and judges them by exit status, printed output and the
// files they leave. The fixture prepares a home under the test's data folder with log options and
// a small log-in script. A test may rewrite the options or stop the server first, then passes
// address and password as script arguments and afterwards searches the home. The marker is the
// wrong password; the fixture never writes it to disk, so a file that holds it got it from the
// job.
const std::string kMarker = "marker-Pw-5519";

// A home with a data folder of its own and a job that logs in.
class ScriptJob : public ClientTest {
protected:
    // writeLogOptions must come first: it creates the folders, home among them, and an ofstream
    // creates none. The script reads the password from its arguments, which keeps the marker out
    // of login.jsx, a file that filesWith searches too.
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
        // Opening the stream truncates the file, so a second call replaces the constructor's
        // options instead of adding to them.
        std::ofstream(dataFolder / "inVORNLogOptions.xml") << options << "</dtpLogOptions>\n";
    }
    // The name=value words after the script's path are what app.scriptArgs.getValue looks up. They
    // are joined without quotes, so the path, the address and the password must contain no spaces.
    ProgramOutcome runJob(const std::string& server, const std::string& password) {
        return RunProgram("HOME=" + home.string() + " " + VORNHOST_PROGRAM + " --server run " +
                          (home / "login.jsx").string() + " server=" + server + " password=" + password);
    }
    // The data folder's files other than the log's own.
    std::vector<std::string> writtenBesideTheLog() const {
        std::vector<std::string> files;
        const fs::path dataFolder = home / "vorn-dtp" / "indesign";
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dataFolder)) {
            const fs::path relative = fs::relative(entry.path(), dataFolder);
            // The first component of the relative path decides: logs/job.log starts with logs and
            // is skipped, while logs.txt would be listed. The options file is left out because the
            // fixture wrote it, not the job.
            if (entry.is_regular_file() && *relative.begin() != "logs" && relative != "inVORNLogOptions.xml")
                files.push_back(relative.string());
        }
        return files;
    }
    // Returns the paths rather than a yes or no, so a failed comparison with the empty list prints
    // where the text turned up.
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
    // Read before the stop, so the job is sent to the address where the server had been listening.
    const std::string address = dtpVORNStringUtils::toUTF8(server->http());
    stopServer();
    const ProgramOutcome outcome = runJob(address, kMarker);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("log-in refused"), std::string::npos) << outcome.output;
    EXPECT_EQ(writtenBesideTheLog(), std::vector<std::string>{});
    EXPECT_EQ(filesWith(kMarker), std::vector<std::string>{});
}

}  // namespace
