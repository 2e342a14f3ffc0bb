#pragma once
// Makes the commands that edit a story; each is processed with CmdUtils::ProcessCommand and fails
// (kFailure) on a locked story or a position outside it. The caller owns the returned command.

#include "ICommand.h"
#include "StoryText.h"
#include "TextIDs.h"

// Kinds of break characters (the insert-break command's integer data).
enum class TextBreak : int32_t { kColumn = 1, kFrame = 2, kPage = 3 };

class ITextModelCmds : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTMODELCMDS.value };
    virtual ICommand* InsertCmd(int32_t position, const std::u16string& text) = 0;
    virtual ICommand* DeleteCmd(int32_t position, int32_t length) = 0;
    virtual ICommand* PasteCmd(int32_t position, const StoryFragment& fragment) = 0;
    // On the paragraphs overlapping [position, position + length) (the one at position when length
    // is 0), or on its characters; overrides replaced when asked.
    virtual ICommand* ApplyStyleCmd(int32_t position, int32_t length, UID style, bool paragraph,
                                    bool replaceOverrides) = 0;
    virtual ICommand* InsertBreakCmd(int32_t position, TextBreak kind) = 0;
};
