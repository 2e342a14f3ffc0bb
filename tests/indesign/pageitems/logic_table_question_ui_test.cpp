// A placed table whose structure changed on the server, updated with the user-interface plug-in
// loaded: the question is asked in its alert dialog with the table selected, the button pressed is
// the answer, and a person can look at the dialog; without the plug-in the setting answers and the
// question is recorded as before.
#include "TableServerTest.h"

#include "HostUI.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "ITool.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNUIShellID.h"
#include "inVORNUserMessageHandler.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// The facts table of the bolt with a row more on the server: another structure.
class TableQuestion : public TableServerTest {
protected:
    int32_t rowCount(UID table) const { return InterfacePtr<ITableModel>(db, table, IID_ITABLEMODEL)->GetData().RowCount(); }
    UID placeChangedFacts() {
        InterfacePtr<ITextModel>(db, story(), IID_ITEXTMODEL)
            ->Insert(0, u"<VORNTABLE TT=\"facts\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" W=\"ws-main\" />");
        EXPECT_EQ(processStory(), 1);
        const std::vector<UID> tables = storyTables();
        EXPECT_EQ(tables.size(), 1u);
        changeData("catalogue.xml", "end=\"5\"/></cell></row>\n            </table>",
                   "end=\"5\"/></cell></row>\n"
                   "              <row><cell>17.6 g<reference attribute=\"weight\" object=\"P-100\" start=\"0\" "
                   "end=\"6\"/></cell></row>\n            </table>");
        restartServer();
        data.changeSettings([](dtpVORNAppDataHolder& settings) { settings.TMM = 3; });  // skip unless asked
        freshComparison();
        return tables.empty() ? kInvalidUID : tables.front();
    }
};

TEST_F(TableQuestion, TheDialogAsksWithTheTableSelectedAndTheSecondButtonRebuilds) {
    ASSERT_TRUE(app.LoadPlugIn(UI_PLUGIN));
    inVORNUserMessageHandler host;
    ScopedSetting asking(dtpUserMessageHandler::install, &host);
    const UID placed = placeChangedFacts();
    const std::string png = data.path + "/alert.png";
    UserAction snapshot{.verb = UserAction::kSnapshot, .value = std::u16string(png.begin(), png.end())};
    UserAction second{.verb = UserAction::kPress, .widget = kinVORNUIAlertButton2WidgetID};
    app.UI().User().QueueDialogAnswers(kinVORNUIAlertDialogView, {snapshot, second});

    EXPECT_TRUE(updateTable(placed));
    EXPECT_TRUE(app.UI().User().Failures().empty());
    ASSERT_FALSE(app.UI().Dialogs().empty());
    EXPECT_EQ(app.UI().Dialogs().back().resourceID, kinVORNUIAlertDialogView);
    const std::vector<UID> tables = storyTables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_NE(tables.front(), placed) << "answer 2 rebuilds the table from the server";
    EXPECT_EQ(rowCount(tables.front()), 3);
    // The table was selected as its anchor in the frame's text, with the text tool.
    ISelectionManager* selection = Utils<ISelectionUtils>()->GetActiveSelection();
    EXPECT_EQ(selection->GetTextStory(), UIDRef(db, story()));
    InterfacePtr<ITool> tool(Utils<IToolUtils>()->QueryActiveTool(kToolGroup));
    EXPECT_EQ(::GetBoss(tool.get())->GetClass(), kTextToolBoss);
    EXPECT_TRUE(std::filesystem::exists(png));
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(TableQuestion, WithoutTheUserInterfaceTheSettingAnswersAndTheQuestionIsRecorded) {
    inVORNUserMessageHandler host;
    ScopedSetting asking(dtpUserMessageHandler::install, &host);
    const UID placed = placeChangedFacts();
    EXPECT_TRUE(updateTable(placed));
    EXPECT_TRUE(app.UI().Dialogs().empty());
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
    EXPECT_EQ(storyTables(), std::vector<UID>{placed}) << "the setting skips";
}

}  // namespace
