#pragma once
// The arguments of a text-editing command; its item list holds the story.

#include "IPMUnknown.h"
#include "StoryText.h"
#include "TextIDs.h"

struct TextEdit {
    int32_t start = 0;
    int32_t end = 0;
    std::u16string text;
    StoryFragment fragment;
    UID style = kInvalidUID;
    bool paragraph = true;  // apply-style: the paragraph strand, else the character strand
    bool replaceOverrides = true;
    int32_t breakKind = 0;
};

class ITextEditData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTEDITDATA.value };
    virtual const TextEdit& Get() const = 0;
    virtual void Set(const TextEdit& edit) = 0;
};
