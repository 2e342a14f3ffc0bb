#pragma once
// Stories as objects of a document: creating and deleting them, and the objects their text owns
// (XML elements by their markers, inline items by their anchors), which follow the text's edits.

#include "PMRect.h"
#include "StoryText.h"

#include <vector>

class IDataBase;

namespace StoryObjects {
// A new empty story in the document's story list (journalled); kInvalidUID without a document.
UID NewStory(IDataBase* db);
// Deletes a story with the elements and inline items of its text; false when it is none or frames
// still show it.
bool DeleteStory(IDataBase* db, UID story);
// Deletes the elements and inline items whose characters a deletion took.
void Forget(IDataBase* db, const std::vector<UID>& elements, const std::vector<UID>& items);
// The fragment with new owners for pasting into the story at the position: a copy of each element
// and inline item; from another document also its styles and hyperlinks (AdoptAttributes).
StoryFragment CopyOwners(IDataBase* db, UID story, int32_t position, const StoryFragment& fragment);
// Makes the attributes of a fragment of the document from refer to db: styles by their names
// (created when missing), hyperlink sources copied with their destinations (found by name or copied).
void AdoptAttributes(IDataBase* from, IDataBase* db, StoryFragment& fragment);
// A new inline item of the size given, anchored at the position of the story; kInvalidUID on failure.
UID InsertInlineItem(IDataBase* db, UID story, int32_t position, const PMRect& bounds);
// A copy in db of an inline item of the document from, for another anchor in the story (not yet
// anchored).
UID CopyInlineItem(IDataBase* from, UID item, IDataBase* db, UID story);
}  // namespace StoryObjects
