#pragma once
// Text frames as page items: a spline item whose first child, the text frame (a multi-column
// item), shows part of a story's thread. Creating, duplicating, linking and unlinking frames; all
// changes are journalled.

#include "PMRect.h"
#include "TextComposition.h"

#include <vector>

class IDataBase;

struct TextFrameSetup {
    int32_t columns = 1;
    double gutter = 12;
    double fixedColumnWidth = 0;  // 0: the columns share the frame's width
    PMRect insets;                // left, top, right, bottom
};

namespace TextFrames {
// A spline item under the parent (a spread, group or page item) with a text frame that shows the
// story (a new story when kInvalidUID), appended to the story's thread. The spline item's UID;
// kInvalidUID on failure.
UID CreateTextFrame(IDataBase* db, UID parent, const PMRect& bounds, const TextFrameSetup& setup = {},
                    UID story = kInvalidUID, UID layer = kInvalidUID);
// The text frame of a spline item, or the frame itself; kInvalidUID when the object has none.
UID GetTextFrame(IDataBase* db, UID item);
// The story a spline item or text frame shows; kInvalidUID when none.
UID GetStory(IDataBase* db, UID item);
// A copy of the frame on the same parent, showing a copy of its whole story.
UID Duplicate(IDataBase* db, UID item);
// Puts the second frame, with the frames threaded behind it, right after the first in the first's
// thread; the second frame's text is appended to the first's story and its own story goes. False
// when the second frame follows another in its thread, or is already in the first's thread.
bool Link(IDataBase* db, UID first, UID second);
// Cuts the thread between the frame and the one after it: the text stays with the first part; the
// frames behind get a new empty story of their own. False when nothing follows the frame.
bool Unlink(IDataBase* db, UID frame);
// Takes a text frame out of its story's thread before it is deleted; the story goes with its last frame.
void Detach(IDataBase* db, UID item);
// The columns of each frame of the story's thread.
std::vector<FrameArea> Areas(IDataBase* db, UID story);
// The columns the text frame would have with the bounds (in its inner coordinates).
std::vector<PMRect> Columns(IDataBase* db, UID frame, const PMRect& bounds);
}  // namespace TextFrames
