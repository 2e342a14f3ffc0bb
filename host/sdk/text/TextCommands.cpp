// The commands that edit stories and create styles, and the story's command factory.
#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IItemLockData.h"
#include "ITextEditData.h"
#include "ITextModel.h"
#include "ITextModelCmds.h"
#include "IMultiColumnTextFrame.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "StoryObjects.h"
#include "Tables.h"
#include "TextFrames.h"
#include "TextStyles.h"

namespace {

// Turns requests to change a story into commands and carries them out. CTextModelCmds fills a
// TextEdit with the arguments and makes a command on its own story; the command's ITextEditData
// holds them until TextEditCmd::Do has looked up the story and its lock and passes them to the
// subclass's edit. Creating styles, deleting stories and linking frames are separate commands that
// work directly from their item list. Each Do reports failure by setting the global error code to
// kFailure, as it returns nothing.
class CTextEditData : public CPMUnknown<ITextEditData> {
public:
    explicit CTextEditData(Boss* boss) : CPMUnknown<ITextEditData>(boss) {}
    const TextEdit& Get() const override { return edit_; }
    void Set(const TextEdit& edit) override { edit_ = edit; }

private:
    TextEdit edit_;
};
CREATE_PMINTERFACE(CTextEditData, kTextEditDataImpl);

// A command on the story of its item list with the arguments of its ITextEditData. A missing or
// locked story, or an edit the story refuses, fails the command.
class TextEditCmd : public Command {
public:
    explicit TextEditCmd(Boss* boss) : Command(boss) {}

protected:
    void Do() override {
        InterfacePtr<ITextEditData> data(this, IID_ITEXTEDITDATA);
        const UIDList& items = GetItemList();
        // Just the first item is used. The emptiness tests keep At(0) from being called on an
        // empty list.
        InterfacePtr<ITextModel> model(items.IsEmpty() ? nullptr : items.GetDataBase(),
                                       items.IsEmpty() ? kInvalidUID : items.At(0), IID_ITEXTMODEL);
        InterfacePtr<IItemLockData> lock(model, IID_IITEMLOCKDATA);
        // The order matters: data and model are tested before they are dereferenced, and edit
        // comes last so that a locked story is not touched. A story without an IItemLockData
        // counts as unlocked.
        if (!data || !model || (lock && lock->GetInsertLock()) || !edit(model.get(), data->Get()))
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
    }
    // Do calls this with a model that is not null and whose insert lock is off. Returning false
    // fails the command.
    virtual bool edit(ITextModel* model, const TextEdit& edit) = 0;
};

// The story's final return carries the last paragraph's attributes: a style reaches it, though
// no edit may remove it.
enum class FinalReturn { kExcluded, kIncluded };

// Checks the half-open range [start, end). With a TotalLength of 10, kExcluded lets end reach 9,
// so the final return at position 9 stays out, while kIncluded lets it reach 10. An empty range
// passes; a negative start or an end before the start does not.
bool inStory(ITextModel* model, int32_t start, int32_t end, FinalReturn finalReturn = FinalReturn::kExcluded) {
    const int32_t limit = finalReturn == FinalReturn::kIncluded ? model->TotalLength() : model->TotalLength() - 1;
    return start >= 0 && start <= end && end <= limit;
}

class CInsertTextCmd : public TextEditCmd {
public:
    using TextEditCmd::TextEditCmd;

protected:
    // The position is not checked here: the model's own answer decides whether the command fails.
    bool edit(ITextModel* model, const TextEdit& e) override { return model->Insert(e.start, e.text); }
    PMString* CreateName() override { return new PMString("Insert Text"); }
};
CREATE_PMINTERFACE(CInsertTextCmd, kInsertTextCmdImpl);

class CDeleteTextCmd : public TextEditCmd {
public:
    using TextEditCmd::TextEditCmd;

protected:
    // A table goes whole with its anchor; its cell ends never go alone.
    bool edit(ITextModel* model, const TextEdit& e) override {
        // Copies, because the edit is const and WidenDeletion moves the two ends to take in whole
        // tables.
        int32_t start = e.start, end = e.end;
        // The requested range is checked before the content is looked at, and a false from any
        // step keeps the later ones from running, so a refused deletion removes nothing.
        return inStory(model, start, end) &&
               Tables::WidenDeletion(model->GetContent(), GetItemList().GetDataBase(), start, end) &&
               model->Delete(start, end);
    }
    PMString* CreateName() override { return new PMString("Delete Text"); }
};
CREATE_PMINTERFACE(CDeleteTextCmd, kDeleteTextCmdImpl);

class CPasteTextCmd : public TextEditCmd {
public:
    using TextEditCmd::TextEditCmd;

protected:
    bool edit(ITextModel* model, const TextEdit& e) override { return model->Paste(e.start, e.fragment); }
    PMString* CreateName() override { return new PMString("Paste"); }
};
CREATE_PMINTERFACE(CPasteTextCmd, kPasteTextCmdImpl);

class CApplyTextStyleCmd : public TextEditCmd {
public:
    using TextEditCmd::TextEditCmd;

protected:
    bool edit(ITextModel* model, const TextEdit& e) override {
        // The results of the two apply calls below are not looked at, so a bad range has to be
        // refused before them.
        if (!inStory(model, e.start, e.end, FinalReturn::kIncluded)) return false;
        if (e.paragraph)
            model->ApplyParagraphStyle(e.start, e.end, e.style, e.replaceOverrides);
        else
            model->ApplyCharStyle(e.start, e.end, e.style, e.replaceOverrides);
        return true;
    }
    PMString* CreateName() override { return new PMString("Apply Style"); }
};
CREATE_PMINTERFACE(CApplyTextStyleCmd, kApplyTextStyleCmdImpl);

class CInsertBreakCharacterCmd : public TextEditCmd {
public:
    using TextEditCmd::TextEditCmd;

protected:
    bool edit(ITextModel* model, const TextEdit& e) override {
        // The kind travels as a plain integer in the TextEdit, so it can hold a value that matches
        // no case; that one inserts nothing and fails the command.
        switch (static_cast<TextBreak>(e.breakKind)) {
            case TextBreak::kColumn: return model->Insert(e.start, std::u16string(1, TextChars::kColumnBreak));
            case TextBreak::kFrame: return model->Insert(e.start, std::u16string(1, TextChars::kFrameBreak));
            case TextBreak::kPage: return model->Insert(e.start, std::u16string(1, TextChars::kPageBreak));
        }
        return false;
    }
    PMString* CreateName() override { return new PMString("Insert Break Character"); }
};
CREATE_PMINTERFACE(CInsertBreakCharacterCmd, kInsertBreakCharacterCmdImpl);

// Creates a style with the settings of its IStyleInfo in the document of its item list (the
// document's workspace or any object of it); the new style's UID becomes the item list.
class CCreateStyleCmd : public Command {
public:
    explicit CCreateStyleCmd(Boss* boss) : Command(boss) {}

protected:
    void Do() override {
        InterfacePtr<IStyleInfo> info(this, IID_ISTYLEINFO);
        IDataBase* db = GetItemList().GetDataBase();
        // One class serves both style commands, and the boss class tells them apart: whatever is
        // not kCreateParaStyleCmdBoss creates a character style.
        IStyleInfo::Kind kind = GetBoss()->GetClass() == kCreateParaStyleCmdBoss ? IStyleInfo::kParagraph
                                                                                 : IStyleInfo::kCharacter;
        UID style = info ? TextStyles::CreateStyle(db, kind, info->GetName(), info->GetBasedOn(), info->GetProperties())
                         : kInvalidUID;
        // A missing IStyleInfo and a refused creation both end here, with the item list left as it
        // was.
        if (style == kInvalidUID) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        UIDList created(db);
        created.Append(style);
        SetItemList(created);
    }
    PMString* CreateName() override { return new PMString("New Style"); }
};
CREATE_PMINTERFACE(CCreateStyleCmd, kCreateStyleCmdImpl);

// Deletes the stories of its item list; a story that frames still show is refused.
class CDeleteStoryCmd : public Command {
public:
    explicit CDeleteStoryCmd(Boss* boss) : Command(boss) {}

protected:
    void Do() override {
        const UIDList& items = GetItemList();
        for (int32_t i = 0; i < items.Length(); ++i) {
            // The first refusal ends the loop, so the stories after it are not tried. An empty
            // list does nothing and reports no failure.
            if (!StoryObjects::DeleteStory(items.GetDataBase(), items.At(i))) {
                ErrorUtils::PMSetGlobalErrorCode(kFailure);
                return;
            }
        }
    }
    PMString* CreateName() override { return new PMString("Delete Story"); }
};
CREATE_PMINTERFACE(CDeleteStoryCmd, kDeleteStoryCmdImpl);

// Links the second text frame of its item list to the first, or unlinks them (the second must
// follow the first).
class CTextLinkCmd : public Command {
public:
    explicit CTextLinkCmd(Boss* boss) : Command(boss) {}

protected:
    void Do() override {
        const UIDList& items = GetItemList();
        IDataBase* db = items.GetDataBase();
        bool linking = GetBoss()->GetClass() == kTextLinkCmdBoss;
        // The length is tested first, so At(0) and At(1) are reached only when both items exist.
        // Their order counts: the first item is the frame the text comes from.
        bool done = items.Length() == 2 &&
                    (linking ? TextFrames::Link(db, items.At(0), items.At(1)) : unlink(db, items.At(0), items.At(1)));
        if (!done) ErrorUtils::PMSetGlobalErrorCode(kFailure);
    }
    PMString* CreateName() override {
        return new PMString(GetBoss()->GetClass() == kTextLinkCmdBoss ? "Link Frames" : "Unlink Frames");
    }

private:
    static bool unlink(IDataBase* db, UID first, UID second) {
        InterfacePtr<IMultiColumnTextFrame> frame(db, TextFrames::GetTextFrame(db, first), IID_IMULTICOLUMNTEXTFRAME);
        // Unlink is given only the first frame, so without this comparison the command would cut
        // the first frame's link whichever frame the second item named.
        return frame && frame->GetNextFrameUID() == TextFrames::GetTextFrame(db, second) &&
               TextFrames::Unlink(db, first);
    }
};
using CTextUnlinkCmd = CTextLinkCmd;
CREATE_PMINTERFACE(CTextLinkCmd, kTextLinkCmdImpl);
// Both implementations run the same code; the boss class decides in Do and CreateName which of the
// two commands it is.
CREATE_PMINTERFACE(CTextUnlinkCmd, kTextUnlinkCmdImpl);

// Each method only builds a command, setting the TextEdit fields its kind of edit reads and
// leaving the others at their defaults. The text changes when the command's Do runs, and the range
// is checked then, not here.
class CTextModelCmds : public CPMUnknown<ITextModelCmds> {
public:
    explicit CTextModelCmds(Boss* boss) : CPMUnknown<ITextModelCmds>(boss) {}
    ICommand* InsertCmd(int32_t position, const std::u16string& text) override {
        TextEdit e;
        e.start = e.end = position;
        e.text = text;
        return make(kInsertTextCmdBoss, e);
    }
    ICommand* DeleteCmd(int32_t position, int32_t length) override {
        TextEdit e;
        e.start = position;
        // Position 5 and length 3 give the range [5, 8). A negative length puts the end before the
        // start, which inStory refuses.
        e.end = position + length;
        return make(kDeleteTextCmdBoss, e);
    }
    ICommand* PasteCmd(int32_t position, const StoryFragment& fragment) override {
        TextEdit e;
        e.start = e.end = position;
        e.fragment = fragment;
        return make(kPasteTextCmdBoss, e);
    }
    ICommand* ApplyStyleCmd(int32_t position, int32_t length, UID style, bool paragraph,
                            bool replaceOverrides) override {
        TextEdit e;
        e.start = position;
        // Unlike a deletion, this range may take in the final return: position 0 and length 10
        // pass in a story with a TotalLength of 10.
        e.end = position + length;
        e.style = style;
        e.paragraph = paragraph;
        e.replaceOverrides = replaceOverrides;
        return make(kApplyTextStyleCmdBoss, e);
    }
    ICommand* InsertBreakCmd(int32_t position, TextBreak kind) override {
        TextEdit e;
        e.start = e.end = position;
        e.breakKind = static_cast<int32_t>(kind);
        return make(kInsertBreakCharacterCmdBoss, e);
    }

private:
    ICommand* make(ClassID cls, const TextEdit& edit) {
        // The command is aimed at the object this interface belongs to, the story itself, which
        // TextEditCmd::Do then takes from its item list.
        return CreateCommandOn<ITextEditData>(UIDRef(GetBoss()->GetDataBase(), GetBoss()->GetUID()), cls,
                                              IID_ITEXTEDITDATA, edit);
    }
};
CREATE_PMINTERFACE(CTextModelCmds, kTextModelCmdsImpl);

}  // namespace
