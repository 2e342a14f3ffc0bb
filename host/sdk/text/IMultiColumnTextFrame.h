#pragma once
// A text frame: the child of a spline item that shows a part of a story's thread in its columns.
// Positions are story indices; points are pasteboard coordinates.

#include "IPMUnknown.h"
#include "TextComposition.h"
#include "TextIDs.h"

class ITextModel;

class IMultiColumnTextFrame : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMULTICOLUMNTEXTFRAME.value };
    virtual UID GetTextModelUID() const = 0;
    virtual void SetTextModelUID(UID story) = 0;
    // The story's text model, counted; null when the frame shows none.
    virtual ITextModel* QueryTextModel() const = 0;

    // The first index the frame shows and how many it shows (all its columns).
    virtual int32_t TextStart() const = 0;
    virtual int32_t TextSpan() const = 0;
    virtual int32_t GetColumnCount() const = 0;
    // The composed column of the frame; null for an index out of range.
    virtual const ComposedColumn* GetColumn(int32_t index) const = 0;
    virtual PMRect GetColumnBounds(int32_t index) const = 0;
    // The story index nearest to the point; -1 without a story.
    virtual int32_t HitTest(double x, double y) const = 0;
    // True when the frame shows no character.
    virtual bool IsEmpty() const = 0;
    virtual bool IsLastFrame() const = 0;
    // The next frame of the thread; kInvalidUID for the last.
    virtual UID GetNextFrameUID() const = 0;
    virtual UID GetPreviousFrameUID() const = 0;
};
