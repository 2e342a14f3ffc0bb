#pragma once
// Named codes that the server and the stored records use for frames, mounts, objects and place items.

#include <cstdint>

// Frame type ("FT") of a page item's record: what the frame stands for in a page template.
namespace dtpFrameType {
// Page furniture: also every item that pagination copies from a publication template.
constexpr int32_t kFurniture = 1;
// A text frame that holds a whole galley (cell) of text.
constexpr int32_t kGalleyText = 2;
// A frame that shows the key letter of the object being placed.
constexpr int32_t kKeyLetter = 3;
// An image location that receives an asset.
constexpr int32_t kAsset = 4;
// A text frame that receives an attribute's text.
constexpr int32_t kText = 6;
// A frame that receives a whole object.
constexpr int32_t kObject = 7;
// Continuation notes of a product that a split carries on: placed before the split and after it;
// 10 and 11 are a second pair placed the same way. Templates never pass on kinds 8 to 11.
constexpr int32_t kNoteBeforeSplit = 8;
constexpr int32_t kNoteAfterSplit = 9;
constexpr int32_t kSecondNoteBeforeSplit = 10;
constexpr int32_t kSecondNoteAfterSplit = 11;
// A price location.
constexpr int32_t kPriceLocation = 12;

constexpr bool isContinuationNote(int32_t type) { return type >= kNoteBeforeSplit && type <= kSecondNoteAfterSplit; }
}  // namespace dtpFrameType

// The deepest nesting of groups that walks over a template's or a page's items follow; deeper
// groups are broken input.
namespace dtpGroupNesting {
constexpr int32_t kMaxDepth = 32;
}  // namespace dtpGroupNesting

// Mount type of a place request or place record: where the template frames come from.
namespace dtpMountType {
// A server document asset chosen as the template.
constexpr int32_t kTemplate = 2;
// A server layout document, placed by the layout place handler.
constexpr int32_t kLayout = 3;
}  // namespace dtpMountType

// Object kind code the server reports for an object.
namespace dtpObjectKind {
// The object is an asset (an image or document file).
constexpr int32_t kAsset = 2;
}  // namespace dtpObjectKind

// Text type of a place item: how its value is placed, and which reference a text range gets.
namespace dtpTextType {
// An attribute's text, with an attribute reference.
constexpr int32_t kAttribute = 1;
// The item's value is an asset placed into an image frame.
constexpr int32_t kAsset = 2;
// A server table, with a table reference.
constexpr int32_t kTable = 3;
// An attribute's text placed as an object, with an attribute reference.
constexpr int32_t kAttributeText = 6;
// An attribute group's text, with a group reference.
constexpr int32_t kGroup = 7;
// An attribute text that takes part in the condition pass (type 1 of a text item that reports
// its place request).
constexpr int32_t kCondition = 8;
}  // namespace dtpTextType

// Column handling model of a mount rule as the place data's balancing state holds it.
namespace dtpColumnModel {
// A change of the column layout starts a new page.
constexpr int32_t kNewPageOnLayoutChange = 2;
// The columns of the placed block are balanced.
constexpr int32_t kBalanceColumns = 3;
}  // namespace dtpColumnModel
