#pragma once
// What a text frame (the spline item) shows of its story: the story, the first character and how
// many characters, over all its columns.

#include "IPMUnknown.h"
#include "TextIDs.h"
#include "UIDRef.h"

class ITextFrameRange : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTFRAMERANGE.value };
    // UIDRef::gNull when the frame shows no story.
    virtual UIDRef GetStory() const = 0;
    virtual int32_t GetFirstCharacter() const = 0;
    virtual int32_t GetCharacterCount() const = 0;
};
