#pragma once
// Operations on a document's XML structure: tags, elements over page items, stories and marked
// text ranges, lookups and moves. Ranges are marked by two U+FEFF characters in the story (shifting
// later positions); elements never cross, and the root is never the answer of a lookup.

#include "IXMLElement.h"

#include <utility>
#include <vector>

class IDataBase;
struct StoryFragment;

namespace XMLStructure {
inline const std::u16string kRootTag = u"Root";

// Creates the root element and the backing-store story (once).
void SetUp(IDataBase* db);
UID GetRoot(IDataBase* db);
UID GetBackingStore(IDataBase* db);
// The tag of that name, created when the tag list lacks it; kInvalidUID for an empty name.
UID AcquireTag(IDataBase* db, const std::u16string& name);
std::u16string TagName(IDataBase* db, UID element);

// A new element without content under the parent (the root when kInvalidUID) at the index.
UID NewElement(IDataBase* db, const std::u16string& tag, UID parent = kInvalidUID, int32_t index = -1);
// A new element over [start, end) of the story: under the innermost element holding the range
// (else the story's element, else the root); elements of the range under that parent move into it.
// kInvalidUID when the range is outside the story or would cross an element.
UID MarkRange(IDataBase* db, UID story, int32_t start, int32_t end, const std::u16string& tag);
// Makes a page item or story the element's content.
bool SetContent(IDataBase* db, UID element, IXMLElement::ContentKind kind, UID content);
// The positions of a range element's two markers; {-1, -1} for other elements.
std::pair<int32_t, int32_t> MarkerPositions(IDataBase* db, UID element);
// The innermost range element of the story whose markers enclose the position (a marker's own
// position counts as inside); kInvalidUID when none.
UID ElementAt(IDataBase* db, UID story, int32_t position);
// The element whose content is the page item or story; kInvalidUID when none.
UID ElementOf(IDataBase* db, UID content);
// For content copied within the document: a copy of the content's element (tag and attributes)
// over the copy, next after the original; a story's copy takes in the range elements copied with
// its text. kInvalidUID when the content has no element or the copy has one already.
UID CopyContentElement(IDataBase* db, UID content, UID copy);
// Moves the element under another parent; false when that parent lies inside the element.
bool Move(IDataBase* db, UID element, UID parent, int32_t index = -1);
// Deletes the element with its children; a range keeps its text, its markers go.
bool Delete(IDataBase* db, UID element);
// For a story's deletion: deletes elements whose markers went, with their children.
void Forget(IDataBase* db, const std::vector<UID>& elements);
// Copies of the elements wholly inside a pasted fragment (nested as they were), under the innermost
// element at the paste position; the fragment's markers then name the copies.
void CopyElements(IDataBase* db, UID story, int32_t position, StoryFragment& fragment);
}  // namespace XMLStructure
