// The line styles dialog (4200) and the new line style dialog (4300) in process with both
// plug-ins' code, on a front document with three styles: a new style with its defaults and edited
// in place, a selection deleted whatever its order, OK writing the map into the document and Cancel
// leaving it, and the new style dialog's refusals.
#include "UpkeepFixture.h"
#include "dtpLineStyleEditor.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNUIUtils.h"
#include "inVORNUIUpkeepID.h"

#include <optional>

namespace {

class LineStylesDialog : public UpkeepFixture {
protected:
    void SetUp() override {
        UpkeepFixture::SetUp();
        newToFront();
        dtpVORNDocDataHolder record = inVORNUIUtils::getVORNDocDataHolder();
        for (const char16_t* name : {u"Hair", u"Medium", u"Thick"}) {
            dtpLineStyleMap::LineStyle& style = record.lineStyles.addStyle(name);
            style.setText(1, u"Black");
            style.setValue(0, 0.25);
        }
        record.lineStyles.leftInset = 2;
        ASSERT_TRUE(inVORNUIUtils::setVORNDocData(record));
        documentStyles = record.lineStyles;
    }
    static std::vector<std::u16string> names(const dtpLineStyleMap& map) {
        std::vector<std::u16string> all;
        for (const dtpLineStyleMap::LineStyle& style : map.styles) all.push_back(style.getText(0));
        return all;
    }
    static const dtpLineStyleMap& stored() { return inVORNUIUtils::getVORNDocDataHolder().lineStyles; }
    static std::u16string inRow(WidgetID widget, int64_t row) { return shows(widget, kinVORNLSListWidgetID, row); }
    static UserAction inRow(UserAction::Verb verb, WidgetID widget, const std::u16string& value, int64_t row) {
        return act(verb, widget, value, kinVORNLSListWidgetID, row);
    }
    static UserAction selectRows(std::vector<int32_t> rows) {
        return UpkeepFixture::selectRows(kinVORNLSListWidgetID, kinVORNUILSRowView, std::move(rows));
    }
    void openDialog(std::vector<UserAction> answers) {
        answer(kinVORNUILSDialogView, std::move(answers));
        inVORNUIUtils::showDialog(kinVORNUILSDialogView, true);
        expectNoUserFailures();
    }

    dtpLineStyleMap documentStyles;
};

// "Thin" is added in dialog 4300 (values 5 and 6 are 100 unless changed) and its colour edited in
// place; the first and third styles, selected third first, go; OK writes exactly that map.
TEST_F(LineStylesDialog, EditsAndDeletionsInOrderAreWrittenOnOK) {
    answer(kinVORNUINewLineStyleDialogView,
           {check([] {
                EXPECT_EQ(shows(kinVORNNLSNameWidgetID), u"");
                EXPECT_EQ(shows(kinVORNNLSValueWidgetIDs[5]), u"100");
                EXPECT_EQ(shows(kinVORNNLSValueWidgetIDs[6]), u"100");
                EXPECT_EQ(shows(kinVORNNLSStrokeTypeWidgetID), u"Solid");
            }),
            act(UserAction::kType, kinVORNNLSNameWidgetID, u"Thin"), act(UserAction::kChoose, kinVORNNLSColourWidgetID, u"Red"),
            act(UserAction::kType, kinVORNNLSValueWidgetIDs[0], u"0.5"), ok()});
    openDialog({check([] {
                    EXPECT_EQ(inRow(kinVORNLSRowNameWidgetID, 0), u"Hair");
                    EXPECT_EQ(inRow(kinVORNLSRowColourWidgetID, 0), u"Black");
                    EXPECT_EQ(shows(kinVORNLSMapValueWidgetIDs[0]), u"2");
                    EXPECT_FALSE(enabled(kinVORNLSDeleteWidgetID));
                }),
                act(UserAction::kPress, kinVORNLSNewWidgetID), check([] {
                    EXPECT_EQ(inRow(kinVORNLSRowNameWidgetID, 3), u"Thin");
                    EXPECT_EQ(inRow(kinVORNLSRowValueWidgetIDs[5], 3), u"100");
                    EXPECT_EQ(inRow(kinVORNLSRowValueWidgetIDs[6], 3), u"100");
                    EXPECT_EQ(inRow(kinVORNLSRowStrokeTypeWidgetID, 3), u"Solid");
                }),
                // The new row is edited in place like the others.
                inRow(UserAction::kChoose, kinVORNLSRowGapColourWidgetID, u"Blue", 3),
                inRow(UserAction::kChoose, kinVORNLSRowStrokeTypeWidgetID, u"Dashed", 3),
                inRow(UserAction::kType, kinVORNLSRowValueWidgetIDs[1], u"1.5", 1),
                act(UserAction::kType, kinVORNLSMapValueWidgetIDs[3], u"4.5"), selectRows({2, 0}),
                check([] { EXPECT_TRUE(enabled(kinVORNLSDeleteWidgetID)); }), act(UserAction::kPress, kinVORNLSDeleteWidgetID),
                check([] {
                    EXPECT_EQ(inRow(kinVORNLSRowNameWidgetID, 0), u"Medium");
                    EXPECT_EQ(inRow(kinVORNLSRowNameWidgetID, 1), u"Thin");
                    EXPECT_FALSE(enabled(kinVORNLSDeleteWidgetID));
                }),
                ok()});
    const dtpLineStyleMap& map = stored();
    EXPECT_EQ(names(map), (std::vector<std::u16string>{u"Medium", u"Thin"}));
    EXPECT_EQ(map.find(u"Medium")->getValue(1), 1.5);
    const dtpLineStyleMap::LineStyle& thin = *map.find(u"Thin");
    EXPECT_EQ(thin.getText(1), u"Red");
    EXPECT_EQ(thin.getText(2), u"Blue");
    EXPECT_EQ(thin.getValue(0), 0.5);
    EXPECT_EQ(thin.getValue(5), 100.0);
    EXPECT_EQ(thin.getValue(6), 100.0);
    EXPECT_EQ(thin.getIntValue(false), 0xf05ebu);  // the host's dashed stroke
    EXPECT_EQ(map.leftInset, 2.0);
    EXPECT_EQ(map.bottomInset, 4.5);
}

// The same edits cancelled leave the document's styles as they were, and the next opening starts
// from the document's map again.
TEST_F(LineStylesDialog, CancelLeavesTheDocumentsStyles) {
    answer(kinVORNUINewLineStyleDialogView,
           {act(UserAction::kType, kinVORNNLSNameWidgetID, u"Thin"), act(UserAction::kChoose, kinVORNNLSColourWidgetID, u"Red"),
            ok()});
    openDialog({act(UserAction::kPress, kinVORNLSNewWidgetID), inRow(UserAction::kType, kinVORNLSRowValueWidgetIDs[0], u"3", 0),
                selectRows({1}), act(UserAction::kPress, kinVORNLSDeleteWidgetID), cancel()});
    EXPECT_EQ(stored(), documentStyles);
    openDialog({check([] { EXPECT_EQ(dtpLineStyleEditor::getInstance().getStyleCount(), 3); }), cancel()});
}

// Import takes another document's map whole, its four numbers included, and OK writes it; a
// cancelled choice changes nothing, nor does a file that holds no document, which is reported.
TEST_F(LineStylesDialog, ImportTakesAnotherDocumentsMapWhole) {
    dtpLineStyleMap theirs;
    theirs.addStyle(u"Double").setText(1, u"Blue");
    theirs.leftInset = 1;
    theirs.rightInset = 2;
    theirs.topInset = 3;
    theirs.bottomInset = 4.5;
    const std::string other = home.path + "/other.vdoc", notes = home.path + "/notes.vdoc";
    IDataBase* otherDB = DocumentModel::NewDocument();
    dtpVORNDocDataHolder record;
    record.lineStyles = theirs;
    ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(otherDB, otherDB->GetRootUID()), record));
    ASSERT_TRUE(DocumentModel::SaveAs(otherDB, other));
    DocumentModel::Close(otherDB);
    std::ofstream(notes) << "no document\n";
    const auto unchanged = check([] {
        EXPECT_EQ(inRow(kinVORNLSRowNameWidgetID, 0), u"Hair");
        EXPECT_EQ(shows(kinVORNLSMapValueWidgetIDs[0]), u"2");
        EXPECT_EQ(dtpLineStyleEditor::getInstance().getStyleCount(), 3);
    });
    const auto importing = act(UserAction::kPress, kinVORNLSImportWidgetID);
    for (const std::optional<std::u16string>& chosen :
         {std::optional<std::u16string>(), std::optional(dtpVORNStringUtils::fromUTF8(notes)),
          std::optional(dtpVORNStringUtils::fromUTF8(other))})
        app.UI().QueueChooserAnswer(chosen);
    openDialog({importing, unchanged, importing, unchanged, check([this] {
                    EXPECT_TRUE(alerted(u"0xa7b00kinVORNLineStylesNoneImportedKey"));
                }),
                importing, check([] {
                    EXPECT_EQ(inRow(kinVORNLSRowNameWidgetID, 0), u"Double");
                    EXPECT_EQ(inRow(kinVORNLSRowColourWidgetID, 0), u"Blue");
                    EXPECT_EQ(dtpLineStyleEditor::getInstance().getStyleCount(), 1);
                    const char16_t* numbers[] = {u"1", u"2", u"3", u"4.5"};
                    for (size_t i = 0; i < std::size(numbers); ++i)
                        EXPECT_EQ(shows(kinVORNLSMapValueWidgetIDs[i]), numbers[i]) << i;
                }),
                ok()});
    EXPECT_EQ(stored(), theirs);
}

// The new style dialog refuses a taken name, an empty name and a missing colour, each with an
// alert, and stays open; its cancel adds nothing.
TEST_F(LineStylesDialog, TheNewStyleDialogRefusesTakenOrEmptyNamesAndAMissingColour) {
    answer(kinVORNUINewLineStyleDialogView,
           {act(UserAction::kType, kinVORNNLSNameWidgetID, u"Medium"), act(UserAction::kChoose, kinVORNNLSColourWidgetID, u"Red"),
            ok(), act(UserAction::kType, kinVORNNLSNameWidgetID, u""), ok(),
            act(UserAction::kType, kinVORNNLSNameWidgetID, u"Thin"),
            check([] { inVORNDropDownListWidget::selectIndex(HostUI::Current().FindWidget(kinVORNNLSColourWidgetID), -1, true); }),
            ok(), check([] { EXPECT_EQ(dtpLineStyleEditor::getInstance().getStyleCount(), 3); }), cancel()});
    openDialog({act(UserAction::kPress, kinVORNLSNewWidgetID),
                check([] { EXPECT_EQ(dtpLineStyleEditor::getInstance().getStyleCount(), 3); }), cancel()});
    const std::vector<std::u16string> keys = alertKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), u"0xa7b00kinVORNNewStyleAlreadyExistsKey"), 2);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), u"0xa7b00kinVORNNewStyleNoColourKey"), 1);
}

}  // namespace
