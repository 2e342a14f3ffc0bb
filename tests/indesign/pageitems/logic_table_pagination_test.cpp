// A server table paginated with the server's mount plug-in over three threaded frames, against
// the test server: one part per frame, each step of the plug-in reported from the part it fills.
#include "EventScriptSupport.h"
#include "TableServerTest.h"

#include "CmdUtils.h"
#include "FilteredTableMount.h"
#include "IGeometry.h"
#include "Tables.h"
#include "TransformUtils.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTable.h"
#include "dtpTableRef.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpUserMessageHandler.h"
#include "inVORNPageItemTableHelper.h"
#include "inVORNPageItemTextTableCellHelper.h"
#include "inVORNTablePageItemHelper.h"
#include "logicEventObserver.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>

using namespace clienttest;

namespace {

constexpr int32_t kBodyRows = 24;
// The first cell of each body row is "HB-M8-" and the row's length in mm.
const std::u16string kArticles[kBodyRows] = {
    u"HB-M8-010", u"HB-M8-012", u"HB-M8-016", u"HB-M8-020", u"HB-M8-025", u"HB-M8-030", u"HB-M8-035", u"HB-M8-040",
    u"HB-M8-045", u"HB-M8-050", u"HB-M8-055", u"HB-M8-060", u"HB-M8-065", u"HB-M8-070", u"HB-M8-075", u"HB-M8-080",
    u"HB-M8-090", u"HB-M8-100", u"HB-M8-110", u"HB-M8-120", u"HB-M8-130", u"HB-M8-140", u"HB-M8-150", u"HB-M8-160"};

// What one tableMount request reported.
struct MountStep {
    std::string state;
    double frameWidth = 0, frameHeight = 0, pageColumnHeight = 0;
    size_t columns = 0, rows = 0;
};

// A length attribute of a request body; -1 when it is missing.
double lengthAttribute(const std::string& body, const std::string& name) {
    std::smatch m;
    return std::regex_search(body, m, std::regex(name + "=\"([0-9.]+)\"")) ? std::stod(m[1]) : -1;
}

// A frame on each of three pages, threaded, the first holding the variants' tag.
class TablePagination : public TableServerTest {
protected:
    void SetUp() override {
        TableServerTest::SetUp();
        dtpUserMessageRecorder::getInstance().clear();
    }
    // Paginating, updating and walking the parts break no expectation of the code: the log (every
    // category without a rule writes its errors there) holds no software assertion.
    void TearDown() override {
        std::istringstream log(data.log());
        for (std::string line; std::getline(log, line);)
            EXPECT_EQ(line.find("software assert"), std::string::npos) << line;
        TableServerTest::TearDown();
    }
    void threeFrames(double height) {
        DocumentSetup setup;
        setup.pages = kFrames;
        const PMRect bounds{36, 36, 536, 36 + height};
        newDocument(setup, bounds);
        frames = {frame};
        for (int32_t page = 1; page < kFrames; ++page) {
            const UID next = TextFrames::CreateTextFrame(db, spread(page), bounds);
            ASSERT_TRUE(TextFrames::Link(db, frames.back(), next));
            frames.push_back(next);
        }
        InterfacePtr<ITextModel>(db, story(), IID_ITEXTMODEL)->Insert(0, kVariantsTag);
    }
    // The update of the first frame, which places the tag's table part by part.
    bool updateFrames() {
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
        dtpUpdateOptions options;
        options.initDefaults(false);
        return item && item->update(options);
    }
    static std::vector<MountStep> mountSteps() {
        static const std::regex state("<state>([^<]*)</state>|<state/>");
        std::vector<MountStep> steps;
        for (const vorntest::JournalEntry& entry : journal()) {
            if (entry.body.find("<obj:tableMount>") == std::string::npos) continue;
            MountStep step;
            std::smatch m;
            if (std::regex_search(entry.body, m, state)) step.state = m[1];
            step.frameWidth = lengthAttribute(entry.body, "frameWidth");
            step.frameHeight = lengthAttribute(entry.body, "frameHeight");
            step.pageColumnHeight = lengthAttribute(entry.body, "pageColumnHeight");
            for (size_t at = 0; (at = entry.body.find("<colWidths>", at)) != std::string::npos; ++at) ++step.columns;
            for (size_t at = 0; (at = entry.body.find("<rowHeights>", at)) != std::string::npos; ++at) ++step.rows;
            steps.push_back(step);
        }
        return steps;
    }
    int32_t rows(UID part) const { return InterfacePtr<ITableModel>(db, part, IID_ITABLEMODEL)->GetData().RowCount(); }
    UID frameOf(UID part) const {
        const TableComposition composed = Tables::Composition(db, part);
        return composed.parts.empty() ? kInvalidUID
                                      : inVORNLogicUtils::getEnclosingFrame(UIDRef(db, composed.parts.front().frame)).GetUID();
    }
    // Each part shows the header and the body rows from its first, and stands in its own frame.
    void expectParts(const std::vector<UID>& parts, const std::vector<int32_t>& firsts) {
        ASSERT_EQ(parts.size(), firsts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(i);
            const int32_t end = i + 1 < firsts.size() ? firsts[i + 1] : kBodyRows;
            EXPECT_EQ(frameOf(parts[i]), frames[i]);
            EXPECT_EQ(rows(parts[i]), 1 + end - firsts[i]);
            EXPECT_EQ(Tables::CellText(db, parts[i], 0, 0), u"Article");
            EXPECT_EQ(Tables::CellText(db, parts[i], 1, 0), kArticles[firsts[i]]);
            EXPECT_EQ(Tables::CellText(db, parts[i], end - firsts[i], 0), kArticles[end - 1]);
        }
    }

    // The second part shows what the script left, and its request has a zero where the hidden column
    // and each hidden row would stand, so that it still counts the server table's rows and columns.
    void expectHiddenColumnAndRows(const std::vector<dtpTableMount::Request>& requests) {
        EXPECT_TRUE(mountSteps().empty()) << "the script answers, not the server";
        ASSERT_EQ(requests.size(), 2u);
        const dtpTableMount::Request& first = requests[0];
        EXPECT_EQ(first.colWidths.size(), 4u);
        EXPECT_EQ(first.rowHeights.size(), 1u + kN1);
        EXPECT_EQ(std::count(first.rowHeights.begin(), first.rowHeights.end(), 0.0), 0);

        const std::vector<UID> parts = storyTables();
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(InterfacePtr<ITableModel>(db, parts[1], IID_ITABLEMODEL)->GetData().ColumnCount(), 3);
        EXPECT_EQ(Tables::CellText(db, parts[1], 1, 0), kArticles[0]);
        EXPECT_EQ(Tables::CellText(db, parts[1], 2, 0), kArticles[3]) << "the second and third body rows hidden";
        EXPECT_EQ(Tables::CellText(db, parts[1], 1, 2), u"0.18") << "the third column hidden";

        const dtpTableMount::Request& next = requests[1];
        ASSERT_EQ(next.colWidths.size(), 4u);
        EXPECT_EQ(next.colWidths[2], 0.0);
        for (size_t k : {0, 1, 3}) EXPECT_GT(next.colWidths[k], 0.0) << k;
        ASSERT_EQ(next.rowHeights.size(), 1u + kN1 + 2);
        for (size_t i = 0; i < next.rowHeights.size(); ++i)
            EXPECT_EQ(next.rowHeights[i] == 0.0, i == 2 || i == 3) << i;
    }

    static constexpr int32_t kFrames = 3;
    // Where the second and third parts start in 240 pt frames (the header and nine body rows each).
    static constexpr int32_t kN1 = 9, kN2 = 18;
    static constexpr double kMillimetresPerPoint = 25.4 / 72.0;
    static constexpr double kFrameWidthMm = 500 * kMillimetresPerPoint;
    // The page's one column, from its top margin to its bottom margin.
    static constexpr double kPageColumnHeightMm = (841.89 - 36 - 36) * kMillimetresPerPoint;
    std::vector<UID> frames;
};

// Parts of the header and nine body rows, in frames with room to spare or filled exactly (the
// break character behind a full part then takes no line of the next frame).
TEST_F(TablePagination, TheMountPluginsPartsFillTheThreeFramesStepByStep) {
    for (const double height : {240.0, 224.0}) {
        SCOPED_TRACE(height);
        server->server->clearJournal();
        threeFrames(height);
        ASSERT_TRUE(updateFrames());
        const std::vector<UID> parts = storyTables();
        expectParts(parts, {0, kN1, kN2});
        EXPECT_TRUE(recordedAlerts().empty());

        // Each step reports the part it fills: its frame (the whole height, the part starting at its
        // top), the page's column, the four columns and its own rows.
        const std::vector<MountStep> steps = mountSteps();
        ASSERT_EQ(steps.size(), 3u);
        const std::string states[] = {"", "next=" + std::to_string(kN1), "next=" + std::to_string(kN2)};
        const size_t reported[] = {1 + kN1, 1 + kN2 - kN1, 1 + kBodyRows - kN2};
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(steps[i].state, states[i]);
            EXPECT_NEAR(steps[i].frameWidth, kFrameWidthMm, 1e-6);
            EXPECT_NEAR(steps[i].frameHeight, height * kMillimetresPerPoint, 1e-6);
            EXPECT_NEAR(steps[i].pageColumnHeight, kPageColumnHeightMm, 1e-6);
            EXPECT_EQ(steps[i].columns, 4u);
            EXPECT_EQ(steps[i].rows, reported[i]);
        }
        // A part keeps the state its step was asked with.
        const std::u16string kept[] = {u"", u"", u"next=9"};
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(tableElement(parts[i]).getAttribute(dtpTableRef::kPluginState), kept[i]) << i;

        // Any part lists the three parts in order; each stands on its frame's page.
        std::vector<dtpPageItemIDData> identities;
        for (UID part : parts) identities.push_back(inVORNLogicUtils::createPageItem(UIDRef(db, part))->getPageItemIDData());
        for (int32_t i = 0; i < kFrames; ++i)
            EXPECT_EQ(inVORNLogicUtils::createPageItem(UIDRef(db, parts[i]))->getPageItemHelper()->getPageIndex(), i);
        for (UID part : parts) {
            std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, part));
            auto* table = dynamic_cast<dtpPageItemTable*>(item.get());
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->getPageItemDataList(), identities) << part;
        }

        // A point on the second page, in its part's first body row, hits that row's first cell.
        const TablePart shown = Tables::Composition(db, parts[1]).parts.front();
        PMPoint at{shown.bounds.left + 5, shown.rowTops[1] + 5};
        TransformInnerPointToPasteboard(InterfacePtr<IGeometry>(db, shown.frame, IID_IGEOMETRY).get(), &at);
        ASSERT_GT(at.y, 841.89) << "below the first spread";
        inVORNPageItemTableHelper helper(UIDRef(db, parts[1]));
        std::unique_ptr<dtpPageItem> hit = helper.getItemForTableLocation(at.x, at.y);
        auto* cell = hit ? dynamic_cast<inVORNPageItemTextTableCellHelper*>(hit->getTextHelper()) : nullptr;
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getCell().row, 1);
        EXPECT_EQ(cell->getCell().column, 0);
        EXPECT_TRUE(inVORNTablePageItemHelper(UIDRef(db, parts[1])).isInItemBox(at.x, at.y));
    }
}

// Confirmations answered "Cancel"; everything recorded as the recorder does.
struct CancellingUser : dtpUserMessageHandler {
    CancellingUser() { install(this); }
    ~CancellingUser() override { install(nullptr); }
    dtpUserMessageRecorder& recorder = dtpUserMessageRecorder::getInstance();
    std::u16string translate(const std::string& key) override { return recorder.translate(key); }
    void showAlert(int32_t kind, const std::u16string& text) override { recorder.showAlert(kind, text); }
    bool askUser(const std::string& key, const std::string& b1, const std::string& b2, const std::string& b3,
                 const dtpPageItem* item, int32_t preset, int32_t& answer) override {
        return recorder.askUser(key, b1, b2, b3, item, preset, answer);
    }
    bool confirm(const std::u16string& text) override { return !recorder.confirm(text); }
    void selectPageItem(const dtpPageItem* item) override { recorder.selectPageItem(item); }
};

// A row of the second part merged two of its cells on the server: the parts are compared in
// order, the first matches, the second asks once (the variants' cells are free text, so the
// question is the free-text one) and the third is not compared. Cancelled, nothing changes; on
// OK the table is rebuilt from the server over the three frames. Mended: the rebuild filled rows
// against the item over the deleted table instead of the frame, leaving one part of three rows.
TEST_F(TablePagination, AChangedRowInTheSecondPartAsksOnce) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        threeFrames(240);
        ASSERT_TRUE(updateFrames());
        const std::vector<UID> parts = storyTables();
        ASSERT_EQ(parts.size(), 3u);
        dbtest::SampleEdit catalogue(sample("catalogue.xml"));
        catalogue.replace("<row><cell>HB-M8-070</cell><cell>70 mm</cell>",
                          "<row><cell colSpan=\"2\">HB-M8-070, 70 mm</cell>");
        const std::string before = saved();
        freshComparison();
        server->server->clearJournal();
        std::optional<CancellingUser> cancel;
        if (!ok) cancel.emplace();

        EXPECT_TRUE(updateTable(parts.front()));
        const std::vector<std::u16string> asked{u"0xa7a00kVORNTableFreeTextStructErrKey"};
        if (!ok) {
            EXPECT_EQ(recordedAlerts(), asked);
            EXPECT_EQ(mountSteps().size(), 2u) << "the first two parts compared, the third not";
            EXPECT_EQ(storyTables(), parts);
            EXPECT_TRUE(saved() == before) << "cancelled: the document as it was";
            continue;
        }
        const std::vector<std::u16string> alerts = recordedAlerts();
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.front(), asked.front());
        EXPECT_EQ(std::count(alerts.begin(), alerts.end(), asked.front()), 1);
        const std::vector<UID> rebuilt = storyTables();
        ASSERT_EQ(rebuilt.size(), 3u);
        expectParts(rebuilt, {0, kN1, kN2});
        EXPECT_EQ(Tables::CellText(db, rebuilt[1], 1 + 13 - kN1, 0), u"HB-M8-070, 70 mm");
    }
}

// An event-handler script that takes over the variants' pagination: its first answer hides the
// third column and the second and third body rows and continues in the next frame; its second
// answer ends the table. It keeps the request of every step.
struct HidingScript : LogicEventObserver {
    HidingScript() : LogicEventObserver([this](dtpVORNLogicEvent& logic) { answer(logic); }) {}
    void answer(dtpVORNLogicEvent& logic) {
        if (logic.getEventCode() == dtpVORNLogicEvent::kBeforeTableMount)
            logic.setValue(u"tablePluginXML", u"<FilteredTable useScriptMountPlugin=\"1\"/>");
        if (logic.getEventCode() != dtpVORNLogicEvent::kPerformTableMountPlugin) return;
        requests.push_back(logic.getTableMount()->fRequest);
        logic.setValue(u"tablePluginXML",
                       requests.size() == 1 ? u"<FilteredTable useScriptMountPlugin=\"1\" action=\"4\">"
                                              u"<FilteredColumn/><FilteredColumn/><FilteredColumn isFiltered=\"1\"/>"
                                              u"<FilteredRow/><FilteredRow/>"
                                              u"<FilteredRow isFiltered=\"1\"/><FilteredRow isFiltered=\"1\"/>"
                                              u"</FilteredTable>"
                                            : u"<FilteredTable useScriptMountPlugin=\"1\" action=\"5\"/>");
    }
    std::vector<dtpTableMount::Request> requests;
};

TEST_F(TablePagination, AScriptsHiddenColumnAndRowsAreZerosInTheNextRequest) {
    threeFrames(240);
    HidingScript script;
    ASSERT_TRUE(updateFrames());
    expectHiddenColumnAndRows(script.requests);
}

// The same answers from a handler script file: it takes the pagination over in "beforeTableMount",
// clearing the busy event it needs from its filter, and answers each step through "tablePluginXML".
TEST_F(TablePagination, AHandlerScriptFileTakesThePaginationOver) {
    threeFrames(240);
    writeHandlerScript(dtpVORNStringUtils::toUTF8(dtpVORNUtils::getVORNAppDataHolder().getWorkingFolderPath(
                           dtpVORNAppDataHolder::kScriptsFolder)),
                       "defaultHandler.jsx",
                       "var ev = app.vornLogicEvent, name = ev.getValue('event');\n"
                       "if (name == 'beforeTableMount') {\n"
                       "  ev.setValue('clearEventFilter', 'performTableMountPlugin');\n"
                       "  ev.setValue('tablePluginXML', '<FilteredTable useScriptMountPlugin=\"1\"/>');\n"
                       "}\n"
                       "if (name == 'performTableMountPlugin') {\n"
                       "  var hidden = /<FilteredColumn[^>]*isFiltered=\"(1|true)\"/.test(ev.getValue('tablePluginXML'));\n"
                       "  ev.setValue('tablePluginXML', hidden ? '<FilteredTable useScriptMountPlugin=\"1\" action=\"5\"/>' :\n"
                       "    '<FilteredTable useScriptMountPlugin=\"1\" action=\"4\"><FilteredColumn/><FilteredColumn/>' +\n"
                       "    '<FilteredColumn isFiltered=\"1\"/><FilteredRow/><FilteredRow/><FilteredRow isFiltered=\"1\"/>' +\n"
                       "    '<FilteredRow isFiltered=\"1\"/></FilteredTable>');\n"
                       "}\n");
    InstalledEventScripts scripts;
    std::vector<dtpTableMount::Request> requests;
    LogicEventObserver observer([&requests](dtpVORNLogicEvent& logic) {
        if (logic.getEventCode() == dtpVORNLogicEvent::kPerformTableMountPlugin)
            requests.push_back(logic.getTableMount()->fRequest);
    });
    ASSERT_TRUE(updateFrames());
    expectHiddenColumnAndRows(requests);
}

// Frames too short for the rows: the last frame's part takes what is left, overset, and says so.
TEST_F(TablePagination, RowsLeftForTheLastFrameStayInItOverset) {
    threeFrames(200);  // room for the header and seven body rows
    ASSERT_TRUE(updateFrames());
    expectParts(storyTables(), {0, 7, 14});
    EXPECT_TRUE(Tables::Composition(db, storyTables().back()).IsOverset());
    EXPECT_EQ(recordedAlerts(), std::vector<std::u16string>{u"0xa7a00kVORNPagPluginTableOversetStringKey"});
    EXPECT_EQ(mountSteps().size(), 2u) << "the overset part ends the placing";
}

// The mount plug-in keeps failing: the update fails and its caller's sequence restores the story
// as it was; no step goes beyond the first part.
TEST_F(TablePagination, AFailingMountStepLeavesTheDocumentAsItWas) {
    threeFrames(240);
    vorntest::Injection objects;  // the update's one request for its objects passes
    objects.kind = vorntest::Injection::Kind::Delay;
    objects.path = "ObjectRetrievalWS";
    inject(objects);
    failObjectRequests("mount plug-in failed");
    const std::string before = saved();
    {
        IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
        EXPECT_FALSE(updateFrames());
        CmdUtils::AbortCommandSequence(sequence);
    }
    EXPECT_EQ(saved(), before);
    const std::vector<MountStep> steps = mountSteps();
    EXPECT_FALSE(steps.empty());
    for (const MountStep& step : steps) EXPECT_EQ(step.state, "") << "only the first step, perhaps retried";
    // The pagination's error line says why: the server's fault (it logged an empty reason).
    const std::string log = data.log();
    const size_t line = log.find("Error state from server in call tableMounted");
    ASSERT_NE(line, std::string::npos) << log;
    EXPECT_NE(log.substr(line, log.find('\n', line) - line).find("mount plug-in failed"), std::string::npos) << log;
}

}  // namespace
