#pragma once
// A range of a story to act on: what the tagged-text export reads, and the text of a selection.

#include "IFrameList.h"
#include "IPMUnknown.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "TextIDs.h"
#include "UIDRef.h"

class ITextTarget : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTTARGET.value };
    virtual void SetRange(const UIDRef& story, int32_t start, int32_t end) = 0;
    virtual UIDRef GetStory() const = 0;
    virtual int32_t GetStart() const = 0;
    virtual int32_t GetEnd() const = 0;
    // The story's text model and its thread of frames, counted; null without a story.
    ITextModel* QueryTextModel() const { return InterfacePtr<ITextModel>(GetStory(), IID_ITEXTMODEL).forget(); }
    IFrameList* QueryFrameList() const { return InterfacePtr<IFrameList>(GetStory(), IID_IFRAMELIST).forget(); }
};
