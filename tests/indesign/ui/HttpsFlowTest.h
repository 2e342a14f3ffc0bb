#pragma once
// A test of the host program with both plug-ins against the test server over https: a home of its
// own that trusts the server's authority, the workspace kept in it, password files only the test
// can read, and runs played by a flow.
#include "FileContent.h"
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
    // Runs the host with the flow and the job, the workspace kept in the test's home.
    ProgramOutcome play(const std::string& flow, const std::string& job = "plugins") {
        const std::string path = home + "/flow.txt";
        std::ofstream(path, std::ios::trunc) << flow;
        return RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR + " --workspace " +
                          workspace + " --ui-flow " + path + " " + job);
    }
    std::string url() const { return dtpVORNStringUtils::toUTF8(server.https()); }
    // The flow's lines that log in on the open connect dialog as the user with the password file.
    std::string logIn(const std::string& user, const std::string& passwordFile) const {
        return "type 0xa7b18 \"" + url() + "\"\ntype 0xa7b16 \"" + user + "\"\ntype 0xa7b17 file:" + passwordFile +
               "\nok\n";
    }
    // The same as the demo user, checked to have been accepted.
    std::string logInAsDemo() const { return logIn("demo", home + "/demo.pw") + "expect dialog 2100 ok\n"; }
    std::string kept() const { return ReadFile(workspace); }
    // Logs in once for a fresh workspace and gives its settings the attribute's value.
    void freshWorkspaceWith(const std::string& attribute, const std::string& value) {
        std::filesystem::remove(workspace);
        ASSERT_EQ(play(logInAsDemo()).status, 0);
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

    dbtest::RunningServer server;
    std::string home, dataFolder, workspace;
};
