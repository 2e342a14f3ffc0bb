// The replay script of a placement: its exact text, values that cannot break out of its string
// literals or its place request (checked by running it on the host's engine), the file name it
// saves to, and no script at all when the log does not keep it.

#include "dtpLogTestSupport.h"
#include "placeFakes.h"

#include "HostApp.h"
#include "dtpPlaceHandler.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace place_test;

namespace {

// A document of five pages numbered from 1 whose page count is asked for is counted.
class ScriptDocumentHelper : public PlaceDocumentHelper {
public:
    using PlaceDocumentHelper::PlaceDocumentHelper;
    // Counts the question and then answers it as the base class does. The log test reads the
    // counter to learn whether a script was built at all.
    int32_t getNumPages() override {
        ++pageCountQuestions;
        return PlaceDocumentHelper::getNumPages();
    }
    int32_t pageCountQuestions = 0;
};

// Fixture with one document and one request whose values reappear literally in the expected
// script, so changing a value here means changing the texts below.
class PlaceScript : public dtpLogTest {
protected:
    PlaceScript() : document(std::make_unique<ScriptDocumentHelper>(model)) {
        model.pages = 5;
        request.addObjectPlace(dtpVORNObjectRef(u"P-100", u"Product"));
        request.versionDetail.versionID = u"V1";
        request.versionDetail.context = dtpContextID(u"C1");
        // The page top is 1000, so y is 1020.5 and is written to the script in pasteboard
        // coordinates. The half point also shows that the fraction is kept and printed without
        // trailing zeros.
        request.position = {10, PageLayout::pageTop(1) + 20.5};  // on page index 1, numbered 2
        request.mountSource = u"T-7";
        request.mountType = 2;
    }
    // The cast holds because the constructor gave the document a ScriptDocumentHelper; a test that
    // replaced the helper could not use this.
    ScriptDocumentHelper& helper() { return static_cast<ScriptDocumentHelper&>(*document.getDocumentHelper()); }

    // Declared before the document, whose helper is built on the model, so the model is created
    // first and destroyed last.
    PlaceModel model;
    dtpDocument document;
    dtpPlaceData request;
};

// Lines 1 to 20 for five pages numbered from 1, the placement on page index 1.
const char16_t* const kOpening =
    uR"(var result = null;
if (app.vornLogicPlugin.connectToDatabase("", "", "*PASSWORD*", "", 0, "", "*ProxyPassword*")) {
   app.vornLogicPlugin.loadPreferences("*PATH_TO_YOUR_CONFIG.XML*");
   var inDoc = app.vornLogicPlugin.openDocumentFromVornDb("C1", "Main", "V1", "Version", 3);
   with (inDoc) {
      var currentPageCount = pages.count();
      if (5 > currentPageCount) {
         var pagesToAdd = 5 - currentPageCount;
         for (var addPageIndex = 0; addPageIndex < pagesToAdd; addPageIndex++) {
            pages.add();
         }
      } else if (5 < currentPageCount) {
         var pagesToRemove =  currentPageCount - 5;
         for (var removePageIndex = currentPageCount - 1; removePageIndex >= currentPageCount - pagesToRemove; removePageIndex--) {
            pages[removePageIndex].remove();
         }
      }
      sections[0].continueNumbering = false;
      sections[0].pageNumberStart = 1;
      var mountPage = pages.item(1);
)";

// The end of the script after the command's opening line, the same for one version and for
// several. In these raw literals a closing parenthesis directly followed by a quote would end the
// text early.
const char16_t* const kClosing =
    uR"(      "   <objectplace>" +
      "      <objectref  O=\"P-100\"  OT=\"Product\" />" +
      "   </objectplace>" +
      "</placedata>";
      result = mountPage.xmlAction(command);
      var processFolder = app.vornLogicPlugin.getPreference("PF");
      save(File(processFolder+"/tmp/2_P-100_T-7_TestMount.indd"));
      close(SaveOptions.no);
   }
}
result;
)";

TEST_F(PlaceScript, ASingleVersionIsAnAttributeOfThePlaceRequest) {
    // The opening is turned into a string first because two character pointers cannot be added.
    const std::u16string expected =
        std::u16string(kOpening) +
        uR"(      var command = "<placedata isPasteboardLocation=\"1\" versionid=\"V1\" x=\"10\" y=\"1020.5\" mountSource=\"T-7\" mountType=\"2\" >" +
)" + kClosing;
    EXPECT_EQ(dtpPlaceHandler::buildPlaceScript(document, request), expected);
}

TEST_F(PlaceScript, AVersionListIsOneElementPerVersionAndOpensTheFirst) {
    // The request still holds version V1 in context C1. With a list present the script opens V7 in
    // C7 instead, and the versionid attribute gives way to one element per version, in list order.
    for (const char16_t* version : {u"V7", u"V8", u"V9"}) request.multiVersions.push_back({u"L", version, dtpContextID(u"C7")});
    std::u16string expected =
        std::u16string(kOpening) +
        uR"(      var command = "<placedata isPasteboardLocation=\"1\" x=\"10\" y=\"1020.5\" mountSource=\"T-7\" mountType=\"2\" >" +
      "   <multiversionid versionid=\"V7\" />" +
      "   <multiversionid versionid=\"V8\" />" +
      "   <multiversionid versionid=\"V9\" />" +
)" + kClosing;
    const std::u16string opened = u"openDocumentFromVornDb(\"C1\", \"Main\", \"V1\"";
    // Only the call that opens the document differs from the shared opening, so it is exchanged
    // there instead of keeping a second copy of the text.
    expected.replace(expected.find(opened), opened.size(), u"openDocumentFromVornDb(\"C7\", \"Main\", \"V7\"");
    EXPECT_EQ(dtpPlaceHandler::buildPlaceScript(document, request), expected);
}

// The script run against stand-ins of the plug-in's script objects, each call recorded; the
// result joins what was recorded with U+0001.
std::u16string runScript(const std::u16string& script, int32_t storedPages, const std::string& folder) {
    // The array joined at the end fixes the field order the tests index by: outcome, command, page
    // index, saved path, version, page count, first page number, password argument, closed. A
    // value that was never captured joins as an empty field, so there are nine fields either way.
    const std::string harness =
        "var captured = {};\n"
        "function makePages(n) {\n"
        "  var pages = [];\n"
        "  pages.add = function() { pages.push({ remove: function() { pages.pop(); } }); };\n"
        "  for (var i = 0; i < n; i++) pages.add();\n"
        "  pages.count = function() { return pages.length; };\n"
        "  pages.item = function(i) { return { xmlAction: function(c) { captured.command = c; captured.page = i;"
        " return 'placed'; } }; };\n"
        "  return pages;\n"
        "}\n"
        "var doc = { pages: makePages(" + std::to_string(storedPages) + "), sections: [{}],\n"
        "  save: function(f) { captured.saved = f; }, close: function() { captured.closed = true; } };\n"
        "var plugin = {\n"
        "  connectToDatabase: function() { captured.connect = Array.prototype.slice.call(arguments); return true; },\n"
        "  loadPreferences: function() {},\n"
        "  openDocumentFromVornDb: function(c, w, v) { captured.version = v; return doc; },\n"
        "  getPreference: function() { return '/pf'; } };\n"
        "var outcome = (function(app, File, SaveOptions) {\n" +
        dtpVORNStringUtils::toUTF8(script) +
        "return result; })({ vornLogicPlugin: plugin }, function(path) { return path; }, { no: 0 });\n"
        "[outcome, captured.command, captured.page, captured.saved, captured.version, doc.pages.length,"
        " doc.sections[0].pageNumberStart, captured.connect[2], captured.closed].join('\\u0001');\n";
    const std::string path = folder + "/replay.jsx";
    // The temporary stream is flushed and closed at the end of this statement, before the engine
    // reads the file.
    std::ofstream(path) << harness;
    HostApp app;
    const ScriptResult result = app.Scripting().RunFile(path, RunScriptParams());
    // A script that fails to parse or throws is reported here with its error, and the caller still
    // gets the value to check.
    EXPECT_TRUE(result.succeeded) << result.error;
    return result.value;
}

// Splits at U+0001 and keeps empty fields, so n separators give n + 1 parts. A tested value must
// not contain that character itself.
std::vector<std::u16string> fields(const std::u16string& joined) {
    std::vector<std::u16string> parts(1);
    for (char16_t c : joined) {
        if (c == u'\u0001')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

TEST_F(PlaceScript, ValuesReachTheScriptObjectsAsTheyAre) {
    // Each piece could end or change something on the way: the quote, backslash and line feed in a
    // string literal, U+2028 as a line terminator in JavaScript, the tags in the request's XML.
    // The entity at the end has to come back as five characters and not as a single ampersand.
    const std::u16string hostile = u"a\"b\\c\nd\u2028e</placedata><x y='1'>&amp;";
    request.placeItems.clear();
    request.addObjectPlace(dtpVORNObjectRef(hostile, u"Product"));
    request.versionDetail.versionID = u"V\"1";
    request.mountSource = u"src\r\n\"); app.quit(); (\"";
    // Eight stored pages against the model's five take the script through its branch that removes
    // pages.
    const std::vector<std::u16string> seen = fields(runScript(dtpPlaceHandler::buildPlaceScript(document, request), 8, root));
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0], u"placed");
    dtpXMLElement command;
    // The captured command is parsed again, so the comparisons are between values and do not
    // depend on how they were escaped.
    command.fromString(seen[1]);
    EXPECT_EQ(command.name, u"placedata");
    EXPECT_EQ(command.getAttribute(u"versionid"), u"V\"1");
    EXPECT_EQ(command.getAttribute(u"mountSource"), request.mountSource);
    // One objectplace holding one objectref: the closing tag inside the object ID has neither
    // ended the request nor added an element.
    ASSERT_EQ(command.children.size(), 1u);
    ASSERT_EQ(command.children.front().children.size(), 1u);
    EXPECT_EQ(command.children.front().children.front().getAttribute(u"O"), hostile) << "one object, whole";
    EXPECT_EQ(seen[2], u"1");
    // Quotes, backslashes, slashes, angle brackets, semicolons and dots from the values become
    // underscores, while line breaks, spaces, apostrophes, ampersands and parentheses stay. The
    // two underscores before TestMount are the replaced last quote of the mount source and the
    // separator.
    EXPECT_EQ(seen[3], u"/pf/tmp/2_a_b_c\nd\u2028e__placedata__x y='1'_&amp__src\r\n_)_ app_quit()_ (__TestMount.indd")
        << "no separator of a path in the file name";
    EXPECT_EQ(seen[4], u"V\"1");
    EXPECT_EQ(seen[5], u"5") << "a stored document of eight pages keeps five";
    EXPECT_EQ(seen[6], u"1");
    // The third argument of connectToDatabase is the placeholder, so the script carries no real
    // password.
    EXPECT_EQ(seen[7], u"*PASSWORD*");
    EXPECT_EQ(seen[8], u"true");
}

TEST_F(PlaceScript, AStoredDocumentWithFewerPagesGetsPagesAdded) {
    // Two stored pages against five take the other branch, which adds three.
    const std::vector<std::u16string> seen = fields(runScript(dtpPlaceHandler::buildPlaceScript(document, request), 2, root));
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[5], u"5");
}

TEST_F(PlaceScript, AnObjectIDWithASlashGivesNoSlashInTheFileName) {
    request.placeItems.clear();
    request.addObjectPlace(dtpVORNObjectRef(u"a/b", u"Product"));
    const std::u16string script = dtpPlaceHandler::buildPlaceScript(document, request);
    // The search includes the quotes around the path, so the whole file name has to match and not
    // just a part of it.
    EXPECT_NE(script.find(u"\"/tmp/2_a_b_T-7_TestMount.indd\""), std::u16string::npos);
}

TEST_F(PlaceScript, TheScriptIsBuiltOnlyForALogThatKeepsIt) {
    writeOptions("\t<dtpLogRule category=\"writePlaceScript\" level=\"info\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    dtpPlaceHandler::writePlaceScript(document, request);
    // A count of 0 shows that the script was not even built, which is more than its absence from
    // the log proves.
    EXPECT_EQ(helper().pageCountQuestions, 0);
    EXPECT_EQ(ReadFile(mainLog()).find("connectToDatabase"), std::string::npos);

    writeOptions("\t<dtpLogRule category=\"writePlaceScript\" level=\"debug\" target=\"dtpLog\" />\n");
    // The options file is written twice within one test, so its modification time is moved on to
    // set the second version apart from the first.
    bumpModificationTime(optionsFile());
    dtpLog::getInstance().reset();
    dtpLog::getInstance().configure();
    dtpPlaceHandler::writePlaceScript(document, request);
    // Checked before the script is built once more for the comparison, because building it asks
    // for the page count again.
    EXPECT_EQ(helper().pageCountQuestions, 1);
    // The log masks what follows a password's name, the placeholder too; the rest is as built.
    const std::u16string script = dtpPlaceHandler::buildPlaceScript(document, request);
    const std::string log = ReadFile(mainLog());
    // The comparison starts at the line after the connect call, which holds the masked password,
    // and runs to the end of the script, so a shortened log entry would fail.
    EXPECT_NE(log.find(dtpVORNStringUtils::toUTF8(script.substr(script.find(u"   app.vornLogicPlugin.loadPreferences")))),
              std::string::npos)
        << "written whole: " << log;
}

}  // namespace
