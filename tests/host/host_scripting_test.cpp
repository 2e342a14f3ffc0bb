// The host's scripting, driven through the fixture plug-in's providers: values of every script data
// type both ways, provider errors as JavaScript errors, deadlines, the memory cap, preprocessing,
// host objects of documents and files, nested runs and questions during a run.
#include "TestFolder.h"

#include "DocumentModel.h"
#include "FrontDocument.h"
#include "HostApp.h"
#include "HostSession.h"
#include "HostText.h"
#include "IPageList.h"
#include "IScript.h"
#include "IScriptEngine.h"
#include "IScriptManager.h"
#include "IScriptUtils.h"
#include "IScriptRunner.h"
#include "ISectionList.h"

#include <gtest/gtest.h>

#include "dtpLimits.h"

#include <sys/stat.h>
#include <time.h>

#include <fstream>
#include <string>

namespace {

// The processor time this thread has used so far, in seconds. Bounds on how soon a run stops are
// taken on it: a loaded machine stretches a run's wall time many times over, not the work it does.
double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Joins both parts into one number: 2 s and 500000000 ns give 2.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Gives each test a fresh host with the fixture plug-in loaded. The helpers build on one another:
// evaluate calls run, which writes script.jsx and calls runFile, which runs it and gathers the
// output.
class Scripting : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(app.LoadPlugIns(FIXTURE_PLUGIN_DIR), 1); }

    // Writes the text unchanged, in binary mode, and returns the full path. The temporary stream
    // closes at the end of its statement, so the file is complete when a run reads it. An existing
    // file of that name is replaced.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = TestFile(name.c_str());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Takes the parameters by value and overrides two of them: failures raise no alert, which
    // would add to the alert records some tests count, and printed text is appended to output. A
    // caller's own output function is therefore replaced.
    ScriptResult runFile(const std::string& path, RunScriptParams params = {}) {
        params.showErrorAlert = false;
        params.output = [this](const std::string& text) { output += text; };
        return app.Scripting().RunFile(path, params);
    }
    // The same script.jsx is rewritten for each call, so errors name that file, and includes by
    // bare name find what write placed beside it.
    ScriptResult run(const std::string& text, RunScriptParams params = {}) {
        return runFile(write("script.jsx", text), params);
    }
    // The script's result, or its error.
    std::string evaluate(const std::string& text) {
        // A failed run becomes ordinary text starting with "error: ", so an unexpected failure
        // shows its reason in the comparison.
        ScriptResult result = run(text);
        return result.succeeded ? HostText::ToUTF8(result.value) : "error: " + result.error;
    }

    HostApp app;
    // Grows over all runs of a test. A test that checks the output of several runs has to clear it
    // in between.
    std::string output;
};

TEST_F(Scripting, ValuesOfEveryTypeCrossBothWays) {
    struct Case {
        const char* script;
        const char* result;
    };
    // Joining typeof to the value exposes a silent change of type: a number returned as text would
    // give "string2.5". A count of 2.9 gives two copies, so the fraction is cut and not rounded,
    // and a negative count gives an empty text. The document row compares names to show that an
    // object crossed as itself.
    const Case cases[] = {
        {"app.fixture.echo('text')", "text"},
        {"var n = app.fixture.echo(2.5); typeof n + n", "number2.5"},
        {"var b = app.fixture.echo(false); typeof b + b", "booleanfalse"},
        {"JSON.stringify(app.fixture.echo([1, 'a', [true], []]))", "[1,\"a\",[true],[]]"},
        {"var d = app.fixture.newDocument(3); var e = app.fixture.echo(d); e.pages.count() + ' ' + (e.name === d.name)",
         "3 true"},
        {"JSON.stringify(app.fixture.echo([app.fixture]).length)", "1"},
        {"app.fixture.join(['a', 'b', 'c'], '-')", "a-b-c"},
        {"app.fixture.repeat('ab', 2.9) + '|' + app.fixture.repeat('ab', -2.9)", "abab|"},
        {"app.fixture.label = 'Größe'; app.fixture.label", "Größe"},
        {"var before = app.fixture.calls; app.fixture.echo(1); app.fixture.calls - before", "1"},
        // Extra arguments are left out; an object of no host class is of no script data type.
        {"app.fixture.echo('x', 'ignored')", "x"},
        {"try { app.fixture.repeat({}, 1); } catch (e) { e.message }", "A fixture parameter is missing or of the wrong type"},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluate(c.script), c.result) << c.script;
}

TEST_F(Scripting, AProviderErrorIsACatchableErrorWithItsCodeAndText) {
    struct Case {
        const char* call;
        const char* error;  // message|number
    };
    // The number 622594 is 0x98002, from the fixture's own ID range; 1011712 to 1011714 go with
    // the general messages about types, members and settable properties. The two join rows show
    // the line between them: 'a,b' is no array at all, while ['a', 1] is an array whose content
    // the provider refuses.
    const Case cases[] = {
        {"app.fixture.repeat('x')", "A fixture parameter is missing or of the wrong type|622594"},
        {"app.fixture.repeat(5, 2)", "A fixture parameter is missing or of the wrong type|622594"},  // no conversion
        {"app.fixture.repeat('x', '2')", "A fixture parameter is missing or of the wrong type|622594"},
        {"app.fixture.join('a,b', '-')", "A parameter is not of the type the method takes|1011713"},
        {"app.fixture.join(['a', 1], '-')", "A fixture parameter is missing or of the wrong type|622594"},
        {"app.fixture.unserved()", "The object has no such method or property|1011712"},
        {"app.fixture.calls = 3", "The property cannot be set|1011714"},
        {"app.fixture.label = 7", "A fixture parameter is missing or of the wrong type|622594"},
    };
    for (const Case& c : cases) {
        // The trailing 'no error' is the script's value when the call succeeds, so a missing error
        // shows up as a clear mismatch.
        std::string script = std::string("try { ") + c.call + "; 'no error' } catch (e) { e.message + '|' + e.number }";
        EXPECT_EQ(evaluate(script), c.error) << c.call;
    }
    // Uncaught, it ends the run, naming the line.
    ScriptResult result = run("var a = 1;\napp.fixture.repeat('x');\n");
    EXPECT_FALSE(result.succeeded);
    // The call stands on the second line of the script, and the message must name that line.
    EXPECT_NE(result.error.find("script.jsx, line 2: Error: A fixture parameter is missing"), std::string::npos)
        << result.error;
}

TEST_F(Scripting, OneIDOnTwoClassesReachesTwoProviders) {
    // Both calls have the same method name and ID; the class of the object they are made on
    // decides which provider answers.
    EXPECT_EQ(evaluate("app.fixture.setValue('a', 'b') + ' / ' + app.fixture.newDocument(1).setValue('a', 'b')"),
              "fixture provider / document provider");
    // Names are looked up by ID together with the kind of element, method or property.
    EXPECT_EQ(app.Scripting().GetName(ScriptIDOf("Stsv"), IScriptInfoManager::kMethodElement).GetPlatformString(),
              "setValue");
    EXPECT_EQ(app.Scripting().GetName(ScriptIDOf("fxLb"), IScriptInfoManager::kPropertyElement).GetPlatformString(),
              "label");
}

TEST_F(Scripting, TextCrossesAsUTF16CodeUnitsExactly) {
    const std::u16string text = u"Größe 𝄞";
    // This compares the result as UTF-16 directly, without the conversion to UTF-8 that evaluate
    // makes.
    ScriptResult echoed = run("app.fixture.echo('Größe 𝄞')");
    ASSERT_TRUE(echoed.succeeded) << echoed.error;
    EXPECT_EQ(echoed.value, text);
    // What the host received, unit by unit, and what the script gets back.
    EXPECT_EQ(evaluate("app.fixture.units('Größe 𝄞').join(',')"), "71,114,246,223,101,32,55348,56606");
    // Lone surrogates have no valid UTF-8 form, so a detour through it would lose them. 0xD800
    // must arrive as 55296 and 0xDC00 as 56320. The doubled backslash leaves the escape for
    // JavaScript to read.
    EXPECT_EQ(evaluate("app.fixture.units('a\\uD800b\\uDC00').join(',')"), "97,55296,98,56320");
    // Answers with numbers instead of the character itself, so the check does not depend on how a
    // lone surrogate is converted for evaluate.
    EXPECT_EQ(evaluate("var s = app.fixture.echo('\\uD800'); s.length + ' ' + s.charCodeAt(0)"), "1 55296");
    // The length counts units, not characters: five for the word, one for the space and two for
    // the last character make 8.
    EXPECT_EQ(evaluate("var s = app.fixture.echo('Größe 𝄞'); s.length + ' ' + (s === 'Größe 𝄞')"), "8 true");
}

TEST_F(Scripting, ARunPastItsDeadlineStopsEvenInsideTryAndTheNextRunWorks) {
    RunScriptParams params;
    params.timeoutSeconds = 0.2;
    ScriptResult endless = run("while (true) {}", params);
    EXPECT_FALSE(endless.succeeded);
    EXPECT_NE(endless.error.find("ran past its deadline of 0.2 s"), std::string::npos) << endless.error;

    // Stopping must not be an exception the script can catch: the catch would swallow it and the
    // outer loop would start over without end.
    ScriptResult caught = run("for (;;) { try { while (true) {} } catch (e) {} finally { $.writeln('finally'); } }", params);
    EXPECT_FALSE(caught.succeeded);
    EXPECT_NE(caught.error.find("deadline"), std::string::npos) << caught.error;

    // Handler scripts get the host's setting.
    app.Scripting().SetHandlerTimeout(0.2);
    // No timeout is given in these parameters, so the handler setting of 0.2 s is the one that
    // applies.
    EXPECT_FALSE(runFile(write("handler.jsx", "while (true) {}")).succeeded);
    EXPECT_EQ(evaluate("1 + 1"), "2");
}

// Native work that never returns to the bytecode for long (string building, a backtracking
// regular expression, allocation up to the cap inside a catch) ends within a moment of the deadline.
TEST_F(Scripting, TheDeadlineAlsoStopsNativeWork) {
    // 64 MiB. The allocating rows meet this cap again and again before the deadline, instead of
    // growing until the machine runs short.
    app.Scripting().SetMemoryLimit(size_t(64) << 20);
    // The rows use up their time inside single native calls. In "regexp", new Array(30).join('a')
    // is 29 letters; the final 'b' makes the match fail, and the nested + then has the engine try
    // exponentially many ways to split them. The last two rows catch errors of allocation and
    // carry on.
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"join", "while (true) { new Array(100000).join('x'); }"},
        {"regexp", "var s = new Array(30).join('a') + 'b'; while (true) { try { /^(a+)+$/.test(s); } catch (e) {} }"},
        {"cap in catch", "var k = []; while (true) { try { k.push(new Array(100000).join('x') + k.length); } catch (e) {} }"},
        {"big string", "var s = 'x'; while (true) { try { s = s + s; } catch (e) { s = 'x'; } }"},
    };
    RunScriptParams params;
    params.timeoutSeconds = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double start = threadSeconds();
        const ScriptResult result = run(c.script, params);
        EXPECT_FALSE(result.succeeded);
        // Tells a stop at the deadline from a stop at the memory cap, which also ends a run
        // without success.
        EXPECT_TRUE(result.timedOut);
        EXPECT_NE(result.error.find("ran past its deadline of 1 s"), std::string::npos) << result.error;
        // The deadline is 1 s; the remaining 3 s are room for slow builds. The bound would fail if
        // a native call had to finish before the deadline is noticed.
        EXPECT_LT(threadSeconds() - start, 4.0);
    }
    EXPECT_EQ(evaluate("'still' + ' running'"), "still running");
}

// A job's deadline bounds the handlers it runs; a handler stopped at its own deadline is reported
// once and not run again in that job; the next job runs it again.
TEST_F(Scripting, AJobDeadlineBoundsItsHandlersAndAStoppedHandlerIsNotRunAgain) {
    // The line is printed before the endless loop, so the output counts how often the handler was
    // started.
    const std::string handler = write("looping.jsx", "$.writeln('handler ran'); while (true) {}");
    // Far longer than the job's 0.5 s, so only the job's deadline can end the handler in this
    // half.
    app.Scripting().SetHandlerTimeout(30);
    RunScriptParams job;
    job.timeoutSeconds = 0.5;
    double start = threadSeconds();
    // The loop after the call matters: were only the handler stopped, the job itself would still
    // run on.
    ScriptResult bounded = run("app.fixture.runScript('" + handler + "'); while (true) {}", job);
    EXPECT_FALSE(bounded.succeeded);
    EXPECT_NE(bounded.error.find("deadline"), std::string::npos) << bounded.error;
    EXPECT_LT(threadSeconds() - start, 3.0) << "not the handler's 30 s";

    output.clear();
    app.Scripting().SetHandlerTimeout(0.2);
    // Now the roles are swapped: the handler has 0.2 s and the job no limit, so the job outlives
    // the stopped handler and can call it again.
    job.timeoutSeconds = RunScriptParams::kNoTimeout;
    const std::string twice = "var a = app.fixture.runScript('" + handler + "');\n"
                              "var b = app.fixture.runScript('" + handler + "');\n"
                              "a + ' ' + b";
    // Each round is a job of its own. The second round prints the line again, which shows that the
    // ban on a stopped handler ends with the job that saw it stop.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        start = threadSeconds();
        ScriptResult result = run(twice, job);
        ASSERT_TRUE(result.succeeded) << result.error;
        // Both calls answer false, the first because the handler was stopped and the second
        // because it was skipped. Only the output tells them apart.
        EXPECT_EQ(result.value, u"false false");
        EXPECT_EQ(output, "handler ran\n") << "the second event does not run the stopped handler";
        EXPECT_LT(threadSeconds() - start, 2.0);
        output.clear();
    }
}

TEST_F(Scripting, IncludesAreRegularFilesWithinTheLimit) {
    const std::string fifo = TestFile("pipe.jsx");
    // Opening a pipe for reading blocks while nobody writes to it, so the kind of file has to be
    // checked before reading or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const size_t limit = dtpLimits::kScriptFile.bytes;
    // One comment line of exactly n bytes.
    auto comment = [](size_t n) { return "//" + std::string(n - 3, 'x') + "\n"; };
    const std::string atTheLimit = "#include \"at.jsx\"\n1";
    // The include is shorter than the limit by the length of the main text, so both together make
    // exactly the limit, which is still accepted.
    write("at.jsx", comment(limit - atTheLimit.size()));
    write("past.jsx", comment(limit + 1));
    // Each half is 8388609 bytes and passes alone; the two come to 16777218, over the limit of
    // 16777216. This shows that the sum is checked and not just each file.
    write("half1.jsx", comment(limit / 2 + 1));
    write("half2.jsx", comment(limit / 2 + 1));
    const struct {
        std::string script;
        std::string error;  // empty: runs
    } cases[] = {
        {"#include \"/dev/zero\"\n", "cannot read the script: '/dev/zero' is not a regular file"},
        {"#include \"pipe.jsx\"\n", "cannot read the script: '" + fifo + "' is not a regular file"},
        {"#include \"" + TestFile("") + "\"\n", "is not a regular file"},
        {atTheLimit, ""},
        {"#include \"past.jsx\"\n", "is larger than 16777216 bytes, the limit for a script"},
        {"#include \"half1.jsx\"\n#include \"half2.jsx\"\n",
         "the script with its includes is larger than 16777216 bytes, the limit for a script"},
    };
    for (const auto& c : cases) {
        // Only the start of the script is needed to tell the rows apart in a failure message.
        SCOPED_TRACE(c.script.substr(0, 40));
        const ScriptResult result = run(c.script);
        if (c.error.empty()) {
            EXPECT_TRUE(result.succeeded) << result.error;
        } else {
            EXPECT_FALSE(result.succeeded);
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        }
    }
}

// Each round keeps a new string of a kilobyte made in one step: the cap is reached in some
// thousands of rounds, long before the run's deadline however slow the machine is. The cap is
// small: near it the engine collects garbage on every allocation, which takes seconds for a few
// megabytes under the sanitizers.
TEST_F(Scripting, EndlessAllocationStopsAtTheCap) {
    // 1 MiB, the 1048576 bytes named in the expected message.
    app.Scripting().SetMemoryLimit(size_t(1) << 20);
    // The joined text is 999 characters long. Adding kept.length makes every string a new one, so
    // the engine cannot share them, and pushing them to the array keeps them from being collected.
    ScriptResult result = run("var kilobyte = new Array(1000).join('x'), kept = [];\n"
                              "while (true) kept.push(kilobyte + kept.length);");
    EXPECT_FALSE(result.succeeded);
    EXPECT_NE(result.error.find("memory limit of 1048576 bytes"), std::string::npos) << result.error;
    // The script after the failure must find room again, so what the stopped run had kept must be
    // released.
    EXPECT_EQ(evaluate("'still' + ' running'"), "still running");
}

TEST_F(Scripting, DirectivesAndIncludesKeepTheLinesTheAuthorWrote) {
    EXPECT_EQ(run("#target indesign\n#targetengine \"main\"\nvar x = 1;\nthrow new Error('boom');\n").error,
              TestFile("script.jsx") + ", line 4: Error: boom");

    write("lib.jsx", "function twice(v) { return v * 2; }\nfunction fail() {\n  throw new Error('in lib');\n}\n");
    EXPECT_EQ(evaluate("#include \"lib.jsx\"\ntwice(21)"), "42");
    // An error inside an included file names that file and its own line, not the place in the
    // joined text.
    EXPECT_EQ(run("#include 'lib.jsx'\nfail();").error, TestFile("lib.jsx") + ", line 3: Error: in lib");

    write("syntax.jsx", "#target indesign\nvar a = 1;\nvar b = ;\n");
    // The same holds for errors found while compiling, before any of the script has run.
    EXPECT_EQ(run("var x = 1;\n#include \"syntax.jsx\"\n").error,
              TestFile("syntax.jsx") + ", line 3: SyntaxError: empty expression not allowed");

    std::string self = write("self.jsx", "#include \"self.jsx\"\n1");
    // Run directly and not through run, because the file that includes itself must be the main
    // script here.
    EXPECT_NE(runFile(self).error.find("the script includes itself"), std::string::npos);
    write("a.jsx", "#include \"b.jsx\"\n");
    write("b.jsx", "#include \"a.jsx\"\n");
    ScriptResult cycle = run("#include \"a.jsx\"\n");
    // The circle runs from script.jsx to a.jsx to b.jsx and back to a.jsx. It is reported where it
    // closes, at the include in b.jsx.
    EXPECT_NE(cycle.error.find(TestFile("b.jsx") + ", line 1: the script includes itself"), std::string::npos)
        << cycle.error;
    EXPECT_NE(run("#include \"missing.jsx\"\n").error.find("cannot read the script"), std::string::npos);

    std::string compiled = write("handler.jsxbin", "@JSXBIN@ES@2.0@");
    // A compiled script gets a message of its own instead of a syntax error about unreadable text.
    EXPECT_NE(runFile(compiled).error.find("compiled scripts (.jsxbin) cannot run"), std::string::npos);
}

// A file runs from its kept compiled form until its text or an included file's text changes, even
// within one tick of the file system's clock and at the same size; errors keep their lines.
TEST_F(Scripting, AKeptCompiledScriptGivesWayToAnyEdit) {
    write("part.jsx", "var part = 'a';\n");
    const std::string main = write("main.jsx", "#include \"part.jsx\"\nvar n = 1;\nif (n == 2) throw new Error('two');\npart + n");
    // Run twice, so that the second run can use the kept form and has to give the same result as
    // the first.
    for (int run = 0; run < 2; ++run) EXPECT_EQ(HostText::ToUTF8(runFile(main).value), "a1") << run;
    write("main.jsx", "#include \"part.jsx\"\nvar n = 2;\nif (n == 2) throw new Error('two');\npart + n");
    for (int run = 0; run < 2; ++run) EXPECT_EQ(runFile(main).error, main + ", line 3: Error: two") << run;
    // The included file changes at equal size as well; the 'b' in the result comes from there and
    // the 3 from the main script.
    write("part.jsx", "var part = 'b';\n");
    write("main.jsx", "#include \"part.jsx\"\nvar n = 3;\nif (n == 2) throw new Error('two');\npart + n");
    EXPECT_EQ(HostText::ToUTF8(runFile(main).value), "b3");
}

TEST_F(Scripting, AJobChangesADocumentThroughCommandsAndSavesIt) {
    std::string saved = TestFile("job.vdoc");
    // Two pages plus three added make five; removing the second and then the last leaves three.
    // The section then stops continuing the numbering and starts at 7. The document is saved
    // before it closes, so closing with SaveOptions.no loses nothing.
    std::string job =
        "var doc = app.fixture.newDocument(2);\n"
        "with (doc) {\n"
        "  pages.add(); pages.add(); pages.add();\n"
        "  pages[1].remove();\n"
        "  pages.item(pages.count() - 1).remove();\n"
        "  sections[0].continueNumbering = false;\n"
        "  sections[0].pageNumberStart = 7;\n"
        "  save(File('" + saved + "'));\n"
        "  close(SaveOptions.no);\n"
        "}\n"
        "'done';\n";
    ScriptResult result = run(job);
    ASSERT_TRUE(result.succeeded) << result.error;
    // The script's close must have taken the document out of the host's list.
    EXPECT_TRUE(app.Documents().empty());
    // The file is opened anew, so the checks below see what was stored and not what was in memory.
    IDataBase* db = DocumentModel::Open(saved);
    ASSERT_NE(db, nullptr);
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    ASSERT_EQ(pages->GetPageCount(), 3);
    // The three remaining pages must be called 7, 8 and 9.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(pages->GetPageString(pages->GetNthPageUID(i), false).GetPlatformString(), std::to_string(7 + i));
    // A new document's section starts at 1 of its own.
    EXPECT_EQ(evaluate("var s = app.fixture.newDocument(1).sections[0]; s.pageNumberStart + ' ' + s.continueNumbering"),
              "1 false");
}

TEST_F(Scripting, ChangesOfADocumentAreHostCommands) {
    // One page plus one added, less the first, leaves one; with the section starting at 3 its name
    // is "3".
    ASSERT_EQ(evaluate("var d = app.fixture.newDocument(1); d.pages.add(); d.pages[0].remove();\n"
                       "d.sections[0].pageNumberStart = 3; d.pages.count() + ' ' + d.pages[0].name"),
              "1 3");
    ASSERT_EQ(app.Documents().size(), 1u);
    // Three changes give three named steps in order. Creating the document is not among them, and
    // adding a page appears as "New Spread".
    EXPECT_EQ(app.Documents()[0]->GetUndoList().Names(),
              (std::vector<std::u16string>{u"New Spread", u"Delete Page", u"Modify Section"}));
}

TEST_F(Scripting, AnObjectOfAClosedDocumentNoLongerExists) {
    // Tries three ways to reach something that is gone: reading a property of the document,
    // calling a method of its page, and passing the page as an argument. Each must raise the error
    // and not touch the closed database.
    EXPECT_EQ(evaluate("var d = app.fixture.newDocument(1); var p = d.pages[0]; d.close(SaveOptions.no);\n"
                       "var said = []; try { d.name } catch (e) { said.push(e.message) }\n"
                       "try { p.remove() } catch (e) { said.push(e.message) }\n"
                       "try { app.fixture.echo(p) } catch (e) { said.push(e.message) }\n"
                       "said.join('; ')"),
              "object no longer exists; object no longer exists; object no longer exists");
    // A changed document closes only when the script says what becomes of its changes.
    EXPECT_EQ(evaluate("var d = app.fixture.newDocument(1); d.pages.add();\n"
                       "try { d.close(); 'closed' } catch (e) { e.message }"),
              "The document has changes: close it with SaveOptions.yes or SaveOptions.no");
    // The last page stays: the command's failure is the script's error.
    EXPECT_NE(evaluate("app.fixture.newDocument(1).pages[0].remove()").find("error: "), std::string::npos);
}

TEST_F(Scripting, FilesTextAndBinary) {
    // The file must not exist yet, because the script reports that as its first value.
    std::string path = TestFile("data.txt");
    // Writes as text, reads it back as text and then as bytes. The 13 is the length in UTF-8: 7
    // bytes for the word, 1 for the space, 4 for the last character and 1 for the newline. Finally
    // the file is overwritten with three single-byte characters.
    std::string script =
        "var f = File('" + path + "');\n"
        "var existed = f.exists;\n"
        "f.open('w'); f.writeln('Größe 𝄞'); f.close();\n"
        "f.open('r'); var text = f.read(); f.close();\n"
        "var b = new File(f); b.encoding = 'BINARY';\n"
        "b.open('r'); var bytes = b.read(); b.close();\n"
        "b.open('w'); b.write('\\u00ff\\u0000A'); b.close();\n"
        "[existed, f.exists, text === 'Größe 𝄞\\n', bytes.length, f.name].join(' ')";
    EXPECT_EQ(evaluate(script), "false true true 13 data.txt");
    std::ifstream in(path, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length is given explicitly because the text contains a zero byte, at which a plain
    // literal would end.
    EXPECT_EQ(written, std::string("\xff\0A", 3));
    // 0x100 is the first value that does not fit in one byte; it is refused instead of being cut
    // to zero.
    EXPECT_NE(evaluate("var b = File('" + path + "'); b.encoding = 'BINARY'; b.open('w'); b.write('\\u0100')")
                  .find("A binary file takes characters up to \\u00FF only"),
              std::string::npos);
}

TEST_F(Scripting, OutputArgumentsAndTheScriptResult) {
    RunScriptParams params;
    params.arguments[u"name"] = u"Größe";
    // Asks for one argument that was passed and one that was not; the missing one gives an empty
    // text.
    ScriptResult result =
        run("$.writeln('arg ', app.scriptArgs.getValue('name'), '|', app.scriptArgs.getValue('none'), '|');\n"
            "$.write('no line'); alert('look');\n'done'",
            params);
    ASSERT_TRUE(result.succeeded) << result.error;
    EXPECT_EQ(result.value, u"done");
    // writeln joins its arguments without separators and ends the line, while write does not. The
    // alert text therefore follows "no line" directly.
    EXPECT_EQ(output, "arg Größe||\nno linealert: look\n");
}

TEST_F(Scripting, NestedRunsHaveTheirOwnGlobalsAndDeadline) {
    // The typeof reports whether the outer script's variable is visible here without raising an
    // error if it is not.
    std::string inner = write("inner.jsx", "$.writeln('inner sees ' + typeof outerOnly); while (true) {}");
    app.Scripting().SetHandlerTimeout(0.2);
    RunScriptParams params;
    // The outer run has no limit, so only the handler setting of 0.2 s can end the inner loop, and
    // the outer script goes on afterwards.
    params.timeoutSeconds = RunScriptParams::kNoTimeout;
    ScriptResult result = run("var outerOnly = 1;\nvar ran = app.fixture.runScript('" + inner + "');\n'outer goes on ' + ran",
                              params);
    ASSERT_TRUE(result.succeeded) << result.error;
    // The false at the end is what runScript answers for the stopped inner run.
    EXPECT_EQ(result.value, u"outer goes on false");
    EXPECT_EQ(output, "inner sees undefined\n");
}

TEST_F(Scripting, AQuestionDuringARunAnswersItsDefaultAndIsRecorded) {
    // The question comes back at once with the default passed in, since nobody is there to answer
    // during a run. It is kept as an alert record with its kind and message.
    EXPECT_EQ(evaluate("app.fixture.ask(2)"), "2");
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
    EXPECT_EQ(app.Alerts().Records()[0].kind, AlertRecord::kError);
    EXPECT_EQ(app.Alerts().Records()[0].message, u"Replace the page?");
    // Outside a run the window list is the host's own again.
    std::vector<IScriptUtils::WindowKind> windows;
    Utils<IScriptUtils>()->GetWindows(windows);
    EXPECT_TRUE(windows.empty());
}

TEST_F(Scripting, TheScriptUtilitiesGiveTheScriptsFolderAndRunners) {
    Utils<IScriptUtils> utils;
    std::string folder;
    // Without a folder set, the call reports failure; after SetScriptsFolder it succeeds and fills
    // in the path.
    EXPECT_EQ(utils->GetScriptsFolder(folder, 1), kFailure);
    app.Scripting().SetScriptsFolder("/opt/scripts");
    ASSERT_EQ(utils->GetScriptsFolder(folder, 1), kSuccess);
    EXPECT_EQ(folder, "/opt/scripts");
    // No runner takes this name. The file is never written, so the name alone has to be enough to
    // refuse it.
    EXPECT_FALSE(InterfacePtr<IScriptRunner>(utils->QueryScriptRunner("notes.txt")));

    // A runner's failure is shown in an error alert when asked, and logged.
    InterfacePtr<IScriptRunner> runner(utils->QueryScriptRunner(write("bad.jsx", "throw new Error('bad');")));
    ASSERT_TRUE(runner);
    RunScriptParams params;
    // The output is dropped, while showErrorAlert keeps its initial value, unlike in runFile. The
    // failure must therefore appear as an alert record.
    params.output = [](const std::string&) {};
    EXPECT_EQ(runner->RunFile(TestFile("bad.jsx"), params), kFailure);
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
    EXPECT_EQ(app.Alerts().Records()[0].message, HostText::FromUTF8(TestFile("bad.jsx") + ", line 1: Error: bad"));
    EXPECT_EQ(runner->RunFile(write("good.jsx", "1"), params), kSuccess);
}

// The runner of script text on the JavaScript manager's default engine: the script's completion
// value comes back as return data of the run's target, none when it is undefined; a failure fills
// nothing.
TEST_F(Scripting, TheDefaultEngineRunsScriptTextAndAnswersItsValue) {
    Utils<IScriptUtils> utils;
    // Asking with the class of the runner yields no manager; the JavaScript manager's class on the
    // next line does.
    EXPECT_FALSE(InterfacePtr<IScriptManager>(utils->QueryScriptManager(kScriptRunnerBoss)));
    InterfacePtr<IScriptManager> manager(utils->QueryScriptManager(kJavaScriptMgrBoss));
    ASSERT_TRUE(manager);
    InterfacePtr<IScriptEngine> engine(manager->QueryDefaultEngine());
    ASSERT_TRUE(engine);
    // The runner is another interface of the engine object, not an object of its own.
    InterfacePtr<IScriptRunner> runner(engine, IID_ISCRIPTRUNNER);
    ASSERT_TRUE(runner);

    struct Case {
        const char16_t* script;
        // Keeps an empty text apart from no value: '' + '' has a result, while a var statement
        // completes as undefined and yields no return data.
        bool hasValue;
        const char16_t* value;
    };
    const Case cases[] = {
        {u"app.fixture.echo('text')", true, u"text"},
        {u"'' + ''", true, u""},
        {u"6 * 7", true, u"42"},
        {u"var unused = 1;", false, u""},
        {u"'line\\u2028two'", true, u"line\u2028two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HostText::ToUTF8(c.script));
        RunScriptParams params;
        params.showErrorAlert = false;
        // The parameters carry results as well: the run fills in requestData and target, which are
        // checked next. A fresh object is therefore used for each row.
        ASSERT_EQ(runner->RunScript(c.script, params), kSuccess);
        ASSERT_TRUE(params.requestData);
        InterfacePtr<IScript> application(app.Scripting().QueryApplicationObject());
        // No target was set beforehand; the run fills in the application object.
        EXPECT_EQ(params.target, application.get());
        std::vector<ScriptReturnData> returns = params.requestData->GetReturnData(params.target);
        ASSERT_EQ(returns.size(), c.hasValue ? 1u : 0u);
        if (!c.hasValue) continue;
        PMString text;
        ASSERT_EQ(returns[0].GetReturnValue().GetPMString(text), kSuccess);
        EXPECT_EQ(text.GetText(), c.value);
    }

    // An uncaught error fails the run, names the text in place of a file, and leaves no answer.
    RunScriptParams params;
    params.showErrorAlert = false;
    std::string error;
    // With the alert switched off, this function is how the caller learns the reason.
    params.error = [&error](const std::string& why) { error = why; };
    EXPECT_EQ(runner->RunScript(u"1;\nthrow new Error('bad');", params), kFailure);
    // Both result fields stay empty, so a caller cannot take the 1 of the first line for an
    // answer.
    EXPECT_FALSE(params.requestData);
    EXPECT_EQ(params.target, nullptr);
    EXPECT_EQ(error, "(script text), line 2: Error: bad");
}

// app.activeDocument is the document in front, and an error while none is.
TEST_F(Scripting, TheActiveDocumentIsTheOneInFront) {
    // Run before any document is created, so this sees the case of none in front.
    EXPECT_EQ(evaluate("app.activeDocument.name"), "error: " + TestFile("script.jsx") + ", line 1: Error: No document is in front");
    IDataBase* db = NewFrontDocument();
    InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
    // Compared with the name the document itself reports, because the name of a new document is
    // not fixed here.
    EXPECT_EQ(evaluate("app.activeDocument.name"), HostText::ToUTF8(document->GetName().GetText()));
}

}  // namespace
