#pragma once
// A test of the host program with both plug-ins against the test server over https: a home of its
// own that trusts the server's authority, the workspace kept in it, password files only the test
// can read, and runs played by a flow.
#include "FileContent.h"
#include "ProductFile.h"
#include "ProgramRun.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

class HttpsFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vorn-ui-flow-XXXXXX";
        home = ::mkdtemp(pattern);
        dataFolder = home + "/vorn-dtp/indesign/";
        std::filesystem::create_directories(dataFolder);
        std::ofstream(dataFolder + "cacerts.local.pem") << ReadFile(server.certificates.caFile);
        workspace = home + "/workspace.vdoc";
        secret("demo.pw", "demo");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    // A password file only the test can read.
    std::string secret(const std::string& name, const std::string& password) {
        const std::string path = home + "/" + name;
        std::ofstream(path) << password << "\n";
        ::chmod(path.c_str(), 0600);
        return path;
    }
    // Runs the host with the flow and the job, the workspace kept in the test's home; environment
    // ("NAME=VALUE ...") and options go before the host's own.
    ProgramOutcome play(const std::string& flow, const std::string& job = "plugins", const std::string& environment = "",
                        const std::string& options = "") {
        const std::string path = home + "/flow.txt";
        std::ofstream(path, std::ios::trunc) << flow;
        return RunProgram("HOME=" + home + " " + environment + " " + VORNHOST_PROGRAM + " " + options + " --plugins " +
                          PLUGINS_DIR + " --workspace " + workspace + " --ui-flow " + path + " " + job);
    }
    std::string url() const { return dtpVORNStringUtils::toUTF8(server.https()); }
    // The flow's lines that log in on the open connect dialog as the user with the password file.
    std::string logIn(const std::string& user, const std::string& passwordFile) const {
        return credentials(user, passwordFile) + versionAnswer() + "ok\n";
    }
    std::string credentials(const std::string& user, const std::string& passwordFile) const {
        return "type 0xa7b18 \"" + url() + "\"\ntype 0xa7b16 \"" + user + "\"\ntype 0xa7b17 file:" + passwordFile + "\n";
    }
    // Without a version kept in the workspace, a log-in asks for one (dialog 4320): the answer that
    // cancels, so that the session goes on without.
    std::string versionAnswer() const {
        const std::string settings = std::filesystem::exists(workspace) ? kept() : std::string();
        const size_t element = settings.find("<VORNAPPDATA ");
        const size_t version = settings.find(" V=\"", element);
        const bool keptVersion = element != std::string::npos && version != std::string::npos &&
                                 version < settings.find("/>", element) && settings[version + 4] != '"';
        return keptVersion ? "" : "on dialog 4320\ncancel\nend\n";
    }
    // The same as the demo user, checked to have been accepted.
    std::string logInAsDemo() const { return logIn("demo", home + "/demo.pw") + "expect dialog 2100 ok\n"; }
    std::string kept() const { return ReadFile(workspace); }
    // Replaces the first occurrence of from in text.
    static void replace(std::string& text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // The product template with one change, saved under the name in the test's home.
    std::string productTemplate(const std::string& name, const std::string& from, const std::string& to) {
        const std::string path = home + "/" + name;
        productFile::write(path, from, to);
        return path;
    }
    // Logs in once for a fresh workspace and gives its settings the attribute's value.
    void freshWorkspaceWith(const std::string& attribute, const std::string& value) {
        std::filesystem::remove(workspace);
        ASSERT_EQ(play(logInAsDemo()).status, 0);
        keepSetting(attribute, value);
    }
    // Gives the attribute of the settings kept in the workspace the value.
    void keepSetting(const std::string& attribute, const std::string& value) {
        std::string settings = kept();
        const size_t element = settings.find("<VORNAPPDATA ");
        ASSERT_NE(element, std::string::npos) << settings;
        const std::string key = " " + attribute + "=\"";
        const size_t at = settings.find(key, element);
        if (at == std::string::npos || at > settings.find("/>", element)) {
            settings.insert(element + 12, key + value + "\"");
        } else {
            const size_t start = at + key.size();
            settings.replace(start, settings.find('"', start) - start, value);
        }
        std::ofstream(workspace, std::ios::trunc) << settings;
    }

    // The plug-ins' log in the data folder, written by the next runs without SOAP retries, so that a
    // fault the server injects is met once per call; its path.
    std::string logWithoutRetries() const {
        const std::string log = dataFolder + "logs/inVORN.0.log";
        std::ofstream(dataFolder + "inVORNLogOptions.xml")
            << "<dtpLogOptions>\n\t<dtpLogFile file=\"" + log + "\" targetName=\"dtpLog\" />\n"
            << "\t<dtpDynamicConfig name=\"maxSOAPRetries\" value=\"0\" />\n</dtpLogOptions>\n";
        return log;
    }
    // Every request after those a run of the flow makes is answered 503 from the next run on, which
    // makes its calls without retries.
    void failAfter(const std::string& flow) {
        logWithoutRetries();
        server.server->clearJournal();
        ASSERT_EQ(play(flow).status, 0);
        vorntest::Injection unavailable = vorntest::Injection::HttpStatus(503, "", 0);
        unavailable.skip = static_cast<int>(server.requests(""));
        server.server->clearJournal();
        server.server->inject(unavailable);
    }
    // The error alerts a run printed.
    static size_t errorAlerts(const std::string& output) {
        size_t count = 0;
        for (size_t at = output.find("error alert:"); at != std::string::npos; at = output.find("error alert:", at + 1))
            ++count;
        return count;
    }

    dbtest::RunningServer server;
    std::string home, dataFolder, workspace;
};
