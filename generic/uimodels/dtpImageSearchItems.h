#pragma once
// The image search grid's items without the host: which server objects it shows and in which
// order, the texts the panel writes about them (status, paths, attribute rows), and the state of
// each item's thumbnail.
//
// @code
//   items = dtpImageSearchItems::shownInOrder(children, dtpUIDBInterface::getObjectTypeKind);
//   dtpImageSearchItems::Thumbnail& thumb = states[i];
//   switch (thumb.next(!imagePath.empty(), !iconName.empty())) { ... thumb.made() or thumb.failed() }
// @endcode

#include "dtpObjectDetail.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dtpImageSearchItems {

// The object kinds the grid keeps (the logic plug-in's codes).
inline constexpr int32_t kAssetKind = 2;
inline constexpr int32_t kClassificationKind = 3;
// The number of hits a search asks for.
inline constexpr int32_t kMaxResults = 150;

using KindOf = std::function<int32_t(const std::u16string& objectTypeID)>;

// The assets and classifications of the details, classifications first, each group by name and
// then by object type ID (code units); details that compare equal keep their order.
std::vector<dtpObjectDetail> shownInOrder(std::vector<dtpObjectDetail> details, const KindOf& kindOf);

// The name an attribute shows under: the prefix "asset" and the separator after it dropped when a
// sixth character follows that is neither a letter nor a digit ("asset.width" shows "width");
// "assetWidth" and "asset" alone show whole.
std::u16string attributeLabel(const std::u16string& name);

// One row "name=text" per pair, sorted by name, then by text (code units).
std::vector<std::u16string> attributeRows(std::vector<std::pair<std::u16string, std::u16string>> pairs);

// found + count + "+" when the count reached the maximum + images, nothing between them.
std::u16string statusText(const std::u16string& found, size_t count, size_t maximum, const std::u16string& images);

// "/" and the names along the path joined by "/"; "/" alone for no path.
std::u16string pathText(const std::vector<dtpObjectDetail>& path);

// What an item's thumbnail is at: not made yet, made and kept, or failed. A failure is remembered
// until the items are replaced, so that drawing never tries a broken file again.
class Thumbnail {
public:
    enum class Source { kNone, kKept, kImageFile, kIcon };
    // Where the thumbnail comes from at this request: the kept one, the item's file, its icon, or
    // none (nothing to make it from, or it failed before).
    Source next(bool hasImagePath, bool hasIconName) const;
    void made() { state_ = State::kMade; }
    void failed() { state_ = State::kFailed; }
    void discarded() { state_ = State::kNotMade; }
    bool hasFailed() const { return state_ == State::kFailed; }

private:
    enum class State { kNotMade, kMade, kFailed };
    State state_ = State::kNotMade;
};

}  // namespace dtpImageSearchItems
