#pragma once
// A story's text model: its content (text, runs, markers, anchors) and the changes of it. Every change
// is journalled; commands of ITextModelCmds make them undoable steps with names.

#include "IPMUnknown.h"
#include "StoryText.h"
#include "TextIDs.h"

class ITextModel : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTMODEL.value };
    // The length including the end-of-story character.
    virtual int32_t TotalLength() const = 0;
    virtual const StoryText& GetContent() const = 0;

    virtual bool Insert(int32_t position, const std::u16string& text) = 0;
    // Inserts a copied range; the elements wholly inside it become new elements of the document,
    // its inline items new copies.
    virtual bool Paste(int32_t position, const StoryFragment& fragment) = 0;
    // Deletes the range; elements whose two markers it held and inline items in it are deleted too.
    virtual bool Delete(int32_t start, int32_t end) = 0;
    virtual StoryFragment Copy(int32_t start, int32_t end) const = 0;
    virtual void ApplyParagraphStyle(int32_t start, int32_t end, UID style, bool replaceOverrides) = 0;
    virtual void ApplyCharStyle(int32_t start, int32_t end, UID style, bool replaceOverrides) = 0;
    virtual void SetParagraphOverrides(int32_t start, int32_t end, const TextOverrides& overrides) = 0;
    // An empty value removes the override.
    virtual void SetCharOverrides(int32_t start, int32_t end, const TextOverrides& overrides) = 0;
    virtual void SetHyperlink(int32_t start, int32_t end, UID source) = 0;
    // Element markers (the XML structure keeps the elements themselves).
    virtual bool Mark(int32_t start, int32_t end, UID element) = 0;
    virtual bool Unmark(UID element) = 0;
    virtual bool InsertAnchor(int32_t position, UID item) = 0;
    // The U+FFFC at the position becomes the item's anchor (StoryText::AnchorCharacter).
    virtual bool AnchorCharacter(int32_t position, UID item) = 0;
    // Replaces the whole content (file reading, tagged-text import).
    virtual void SetContent(const StoryText& content) = 0;
};
