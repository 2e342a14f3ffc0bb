// The line styles dialogs' working map: deleting a selection made in any order, and the checks of a
// new style.
#include "dtpLineStyleEditor.h"
#include "dtpVORNStringUtils.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::u16string> names(const dtpLineStyleEditor& editor) {
    std::vector<std::u16string> result;
    for (int32_t i = 0; i < editor.getStyleCount(); ++i) result.push_back(editor.getStyle(i)->getText(0));
    return result;
}

dtpLineStyleMap fourStyles() {
    dtpLineStyleMap map;
    for (const char16_t* name : {u"A", u"B", u"C", u"D"}) map.addStyle(name);
    return map;
}

}  // namespace

TEST(dtpLineStyleEditor, DeletingRemovesExactlyTheSelectedStylesWhateverTheOrder) {
    struct Case {
        const char* what;
        std::vector<int32_t> selected;
        std::vector<std::u16string> left;
    };
    // The indexes mean the rows as they stood before the call. Deleting 0 and then 2 one after the
    // other would shift C to row 1 and hit D instead. A repeated index counts once, and indexes
    // outside 0 to 3 are ignored.
    const Case cases[] = {
        {"first then third", {0, 2}, {u"B", u"D"}},
        {"third then first", {2, 0}, {u"B", u"D"}},
        {"a row twice", {2, 0, 2}, {u"B", u"D"}},
        {"last and one past it", {3, 4, -1}, {u"A", u"B", u"C"}},
        {"every row backwards", {3, 2, 1, 0}, {}},
        {"nothing", {}, {u"A", u"B", u"C", u"D"}},
    };
    dtpLineStyleEditor editor;
    for (const Case& c : cases) {
        // Each case starts from a full map again, as the editor is shared by all of them.
        editor.replaceLineStyles(fourStyles());
        editor.removeStyles(c.selected);
        EXPECT_EQ(names(editor), c.left) << c.what;
    }
}

TEST(dtpLineStyleEditor, ANewStyleNeedsAFreeNonEmptyNameAndAColour) {
    struct Case {
        const char16_t* name;
        const char16_t* colour;
        dtpLineStyleEditor::NewStyle expected;
    };
    using NS = dtpLineStyleEditor::NewStyle;
    // The name is checked before the colour: B without a colour reports the name. An empty name
    // also reports kNameTaken, and b is free because case counts. Checking adds nothing, so Thin
    // is still free in the fifth case after being accepted in the first.
    const Case cases[] = {
        {u"Thin", u"Black", NS::kAccepted},  {u"B", u"Black", NS::kNameTaken},
        {u"b", u"Black", NS::kAccepted},     {u"", u"Black", NS::kNameTaken},
        {u"Thin", u"", NS::kNoColour},       {u"B", u"", NS::kNameTaken},
    };
    dtpLineStyleEditor editor;
    editor.replaceLineStyles(fourStyles());
    for (const Case& c : cases)
        EXPECT_EQ(editor.checkNewStyle(c.name, c.colour), c.expected) << dtpVORNStringUtils::toUTF8(c.name);
}

// Rows find their style by name; a copy taken in is the editor's own.
TEST(dtpLineStyleEditor, StylesAreFoundByNameAndTheWorkingMapIsACopy) {
    dtpLineStyleMap document = fourStyles();
    document.leftInset = 3;
    dtpLineStyleEditor editor;
    editor.replaceLineStyles(document);
    ASSERT_NE(editor.findStyle(u"C"), nullptr);
    // findStyle gives access to the stored style itself: the write shows up in row 2 below, while
    // the source document keeps 0.0.
    editor.findStyle(u"C")->setValue(0, 2.5);
    editor.getMap().leftInset = 4;
    EXPECT_EQ(editor.findStyle(u"c"), nullptr);
    EXPECT_EQ(editor.getStyle(2)->getValue(0), 2.5);
    EXPECT_EQ(editor.getStyle(4), nullptr);
    EXPECT_EQ(document.find(u"C")->getValue(0), 0.0);
    EXPECT_EQ(document.leftInset, 3.0);
}
