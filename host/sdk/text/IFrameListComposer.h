#pragma once
// The composer of a story's thread: composes it into its frames when asked and something changed
// since the last time (lazy recomposition).

#include "IPMUnknown.h"
#include "TextComposition.h"
#include "TextIDs.h"

class IFrameListComposer : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IFRAMELISTCOMPOSER.value };
    // The composition as it is now; valid until the document next changes.
    virtual const StoryComposition& GetComposition() = 0;
    // Composes again even when nothing changed.
    virtual void RecomposeThruLastFrame() = 0;
    // The composition the story would have if one frame of its thread had the bounds (in its inner
    // coordinates), the document left as it is: what a resize would show, without making one.
    // Valid until the next such call or the next change of the document; asked again for the same
    // bounds before either, it is not composed again.
    virtual const StoryComposition& ComposeWithFrameBounds(UID frame, const PMRect& bounds) = 0;
    // The row heights and cell texts of one of the story's tables (no parts): from the composition
    // when it is current, else measured for the table alone, without composing the thread.
    virtual TableComposition MeasureTable(UID table) = 0;
    // One row's height in one of the story's tables: from the composition or the table's measure
    // when current, else measured for the row alone; -1 when the table has no such row.
    virtual double MeasureRowHeight(UID table, int32_t row) = 0;
    // The lines of one anchor cell's text of one of the story's tables (TextComposer::ComposeCellText).
    virtual std::vector<ComposedLine> ComposeCellText(UID table, size_t cell) = 0;
};
