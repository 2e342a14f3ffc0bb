// The image search grid's items: order, texts and thumbnail states.
#include "dtpImageSearchItems.h"

#include "dtpVORNStringUtils.h"

#include <algorithm>
#include <tuple>

namespace dtpImageSearchItems {

// Prepares what an image grid shows: the filtered and sorted objects, the texts about them and the
// source of each thumbnail. The functions keep no state; only Thumbnail does, and its next merely
// names a source, so the caller has to record the outcome through made or failed. The sort puts
// classifications first because their key is false, and false orders before true.
std::vector<dtpObjectDetail> shownInOrder(std::vector<dtpObjectDetail> details, const KindOf& kindOf) {
    struct Keyed {
        bool notClassification;
        dtpObjectDetail detail;
    };
    std::vector<Keyed> kept;
    kept.reserve(details.size());
    for (dtpObjectDetail& detail : details) {
        const int32_t kind = kindOf(detail.objectRef.objectTypeID);
        if (kind == kAssetKind || kind == kClassificationKind)
            kept.push_back({kind != kClassificationKind, std::move(detail)});
    }
    // A strict weak order: the kind, the name, then the type, so that two types never tie.
    std::stable_sort(kept.begin(), kept.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.notClassification, a.detail.name, a.detail.objectRef.objectTypeID) <
               std::tie(b.notClassification, b.detail.name, b.detail.objectRef.objectTypeID);
    });
    std::vector<dtpObjectDetail> shown;
    shown.reserve(kept.size());
    for (Keyed& k : kept) shown.push_back(std::move(k.detail));
    return shown;
}

std::u16string attributeLabel(const std::u16string& name) {
    static constexpr std::u16string_view kPrefix = u"asset";
    // A name of five units or fewer has no sixth character, so the size test also guards the index
    // below.
    if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) return name;
    const char16_t sixth = name[kPrefix.size()];
    // Units above 0x7f count as alphanumeric, so a name that goes on with an accented letter stays
    // whole.
    const bool alphanumeric = (sixth >= u'0' && sixth <= u'9') || (sixth >= u'a' && sixth <= u'z') ||
                              (sixth >= u'A' && sixth <= u'Z') || sixth > 0x7f;
    // The separator goes with the prefix, so "asset." gives an empty label.
    return alphanumeric ? name : name.substr(kPrefix.size() + 1);
}

std::vector<std::u16string> attributeRows(std::vector<std::pair<std::u16string, std::u16string>> pairs) {
    std::sort(pairs.begin(), pairs.end());
    std::vector<std::u16string> rows;
    rows.reserve(pairs.size());
    for (const auto& [name, text] : pairs) rows.push_back(name + u"=" + text);
    return rows;
}

std::u16string statusText(const std::u16string& found, size_t count, size_t maximum, const std::u16string& images) {
    return found + dtpVORNStringUtils::toString(int32_t(count), false) + (count == maximum ? u"+" : u"") + images;
}

std::u16string pathText(const std::vector<dtpObjectDetail>& path) {
    std::u16string text = u"/";
    // The leading "/" is already there, so the first name gets none: A and B give "/A/B".
    for (size_t i = 0; i < path.size(); ++i) text += (i ? u"/" : u"") + path[i].name;
    return text;
}

Thumbnail::Source Thumbnail::next(bool hasImagePath, bool hasIconName) const {
    // The state decides before the inputs do: after a failure the answer is kNone even when an
    // icon name exists, until discarded() is called.
    if (state_ == State::kMade) return Source::kKept;
    if (state_ == State::kFailed) return Source::kNone;
    if (hasImagePath) return Source::kImageFile;
    return hasIconName ? Source::kIcon : Source::kNone;
}

}  // namespace dtpImageSearchItems
