#pragma once
// Shorthands for the text tests: a document with a story, edits through the story's commands, and
// a readable form of a story's runs.

#include "FileContent.h"
#include "CmdUtils.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "ITextModel.h"
#include "ITextModelCmds.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "StoryObjects.h"
#include "TextFonts.h"
#include "TextStyles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// The monospaced face of the "Body" style, so that layouts can be computed by hand: at 10 pt every
// glyph advances BodyAdvance() (about 6.02 pt), a line is 12 pt high, its baseline BodyAscent()
// (about 9.28 pt) below its top.
inline const std::u16string kBodyFamily = u"DejaVu Sans Mono";
inline const FontFace& BodyFace() { return TextFonts::Find(kBodyFamily, u"Regular"); }
inline double BodyAdvance(double pointSize = 10) {
    return static_cast<double>(TextFonts::Shape(BodyFace(), u"a")->Width()) * BodyFace().Scale(pointSize);
}
inline double BodyAscent(double pointSize = 10) { return BodyFace().ascent * pointSize; }

// A new document, its first spread and a paragraph style "Body" of 10 pt in kBodyFamily.
class TextDocumentTest : public ::testing::Test {
protected:
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    UID body = [this] {
        StyleProperties p;
        p.pointSize = 10;
        p.fontFamily = kBodyFamily;
        return TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, p);
    }();
};

inline InterfacePtr<ITextModel> NewStoryWithText(IDataBase* db, const std::u16string& text) {
    InterfacePtr<ITextModel> model(db, StoryObjects::NewStory(db), IID_ITEXTMODEL);
    model->Insert(0, text);
    return model;
}

// Runs one of the story's commands; returns the error code.
template <class F>
ErrorCode RunTextCmd(ITextModel* model, F make) {
    InterfacePtr<ITextModelCmds> cmds(model, IID_ITEXTMODELCMDS);
    InterfacePtr<ICommand> cmd(make(cmds.get()));
    return CmdUtils::ProcessCommand(cmd.get());
}

// The text without its end-of-story character, in UTF-8, with markers as "[" and anchors as "@".
inline std::string Visible(const ITextModel* model) {
    std::u16string text = model->GetContent().Text();
    text.pop_back();
    std::string out;
    for (char16_t c : text) {
        if (c == TextChars::kMarker)
            out += '|';
        else if (c == TextChars::kAnchor)
            out += '@';
        else if (c == u'\r')
            out += '/';
        else
            out += static_cast<char>(c);
    }
    return out;
}

