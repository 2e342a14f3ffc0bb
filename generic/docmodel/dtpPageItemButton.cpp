// The button page item: the URL button's attribute query, update data, comparison and content.

#include "dtpPageItemButton.h"

#include "dtpAttributeValue.h"
#include "dtpFrameUpdateDataManipulator.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpQueryHolder.h"
#include "dtpStatus.h"
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

namespace {

// Keeps the URL of a button equal to the text of a server attribute, on top of the group page item
// it derives from. Two tests gate the work: frame type plus button helper, then a non-empty
// attribute key. enterDBQuery can take a missing key from a reference in the URL and store it,
// after which queries, updates and update data act on it. Applying and comparing share one fetch,
// so both see the same joined text, and a failed fetch leaves the URL alone.
const char* const kButtonCategory = "dtpPageItemButton";
const char16_t* const kValueSeparator = u", ";

}  // namespace

dtpPageItemButton::dtpPageItemButton(std::unique_ptr<dtpPageItemHelper> helper,
                                     std::unique_ptr<dtpPageItemGroupHelper> groupHelper,
                                     std::unique_ptr<dtpPageItemButtonHelper> buttonHelper)
    : dtpPageItemGroup(std::move(helper), std::move(groupHelper)), fButtonHelper(std::move(buttonHelper)) {}

dtpPageItemButton::~dtpPageItemButton() = default;

// The helper is part of the test, so code behind a true answer here or from hasURLAttribute uses
// fButtonHelper without a null check.
bool dtpPageItemButton::isURLButton() const {
    return fButtonHelper && getVORNPageItemData().frameType == kURLButtonFrameType;
}

bool dtpPageItemButton::hasURLAttribute() const { return isURLButton() && !getVORNPageItemData().attribute.isEmpty(); }

// Passes the same context, workspace, object, version and mount source as fetchURLText. Keep the
// two in step, or the value queried is not the value fetched.
void dtpPageItemButton::addAttributeQuery(dtpQueryHolder& queries) {
    const dtpVORNPageItemDataHolder record = getPageItemDataHolder();
    const dtpVORNPlaceDataHolder place = getPlaceDataHolder();
    queries.addAttrib(record.attribute, record.getContextID(), record.getWorkspaceID(), place.objectRef,
                      record.getVersionID(), place.mountSource);
}

void dtpPageItemButton::buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t) {
    if (hasURLAttribute() && options.isAttrIncluded(getVORNPageItemData().attribute))
        addAttributeQuery(queries);
}

// Uses the same two conditions as buildUpdateQuery, so the attribute that was asked for is the one
// applied. A missing or excluded attribute is nothing to do and counts as success.
bool dtpPageItemButton::update(const dtpUpdateOptions& options) {
    if (hasURLAttribute() && options.isAttrIncluded(getVORNPageItemData().attribute))
        return applyButtonContent();
    return true;
}

int32_t dtpPageItemButton::applyToTemplate(dtpPlaceData& request, bool flag, std::set<dtpPageItemIDData>& done,
                                           int32_t& count, dtpTemplateItem* templateItem) {
    count = 0;
    // Tested before the base call, so without a button helper the group's own place step does not
    // run and count stays 0.
    if (!fButtonHelper)
        return kTemplateFailed;
    // A button that its section deleted has no URL left to set.
    if (dtpPageItemGroup::applyToTemplate(request, flag, done, count, templateItem) == kTemplateDeleted)
        return kTemplateDeleted;
    // The result is dropped: when the URL cannot be fetched the old one stays, and the button
    // still counts as applied.
    applyButtonContent();
    return kTemplateApplied;
}

dtpFetchResult<std::u16string> dtpPageItemButton::fetchURLText() {
    using Result = dtpFetchResult<std::u16string>;
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return Result::failure(dtpFetchReason::kNotConnected);
    const dtpVORNPageItemDataHolder record = getPageItemDataHolder();
    const dtpVORNPlaceDataHolder place = getPlaceDataHolder();
    const dtpFetchResult<dtpAttributeValue> value =
        retrieval->fetchAttributeValue(record.getContextID(), record.getWorkspaceID(), place.objectRef,
                                       record.attribute, record.getVersionID(), place.mountSource);
    // The reason travels with the failure, so a value that could not be fetched is not taken for
    // an empty one.
    if (value.failed)
        return Result::failure(value.reason);
    // Values a.html and b.html come out as the single text "a.html, b.html".
    return Result(value.value.getValueString(kValueSeparator, true));
}

bool dtpPageItemButton::applyButtonContent() {
    if (!hasURLAttribute())
        return true;
    const dtpFetchResult<std::u16string> url = fetchURLText();
    // Returning before the setter keeps the old URL; going on would write the text of a failed
    // result into the button.
    if (url.failed)
        return DTP_FAIL_CATEGORY_FALSE(dtpLog::kError, kButtonCategory, dtpStatus::kServer,
                                 "URL of button ID %ls kept - its value could not be fetched: %s\n",
                                 getPageItemIDData().getUIDString().c_str(), url.reason.text().c_str());
    if (fButtonHelper->setButtonURLText(url.value))
        dtpUpdateCounts::ofRun().incrementCount(dtpUpdateCounts::kText);
    return true;
}

void dtpPageItemButton::enterDBQuery(dtpQueryHolder& queries) {
    if (!isURLButton())
        return;
    dtpVORNPageItemDataHolder record = getVORNPageItemData();
    // A stored key wins: the URL is read for a reference only while the record has none.
    if (record.attribute.isEmpty()) {
        const std::u16string url = fButtonHelper->getButtonURLText();
        if (url.empty())
            return;
        dtpXMLElement reference;
        reference.startTagFromString(url);
        const dtpAttribID key(reference);
        // URL text that gives no key ends here, with the record unwritten and no query added.
        if (key.isEmpty())
            return;
        record.attribute = key;
        // Must come before addAttributeQuery, which reads the record from the item again instead
        // of taking this copy; the other way round it would query with the empty key.
        setVORNPageItemData(record);
    }
    addAttributeQuery(queries);
}

dtpFrameUpdateData dtpPageItemButton::getUpdateData(dtpQueryHolder& queries, bool refresh) {
    dtpFrameUpdateData data = dtpPageItemGroup::getUpdateData(queries, refresh);
    const dtpVORNPageItemDataHolder record = getPageItemDataHolder();
    if (hasURLAttribute()) {
        addAttributeQuery(queries);
        dtpFrameUpdateDataManipulator added(record.getContextID(), record.getVersionID());
        // The group's data is moved in, extended by the attribute and moved back, so a section
        // entry made by the base call is kept.
        added.data = std::move(data);
        added.addAttribute(record.getContextID(), record.getWorkspaceID(), getPlaceDataHolder().objectRef,
                           record.attribute, 0, 0, fButtonHelper->getButtonURLText(), u"", u"", u"");
        data = std::move(added.data);
    }
    const std::u16string version = record.getVersionID();
    // The record's version fills an empty one and must otherwise match. With record version 3,
    // empty data becomes 3, while data at version 2 stays at 2 and the conflict is reported.
    if (!version.empty()) {
        if (data.version.empty())
            data.version = version;
        else if (data.version != version)
            DTP_ERROR_MESSAGE("frame has > 1 version.");
    }
    return data;
}

bool dtpPageItemButton::compareFrameUpdateDataWithDB(dtpFrameUpdateData&, dtpFrameUpdateData::UpdateItem& item,
                                                     const dtpFrameUpdateData::FrameKey&, bool) {
    // Tests type and key without the button helper, since nothing is written to the button here.
    // For other buttons the values already in the item are compared as they are.
    if (getVORNPageItemData().frameType == kURLButtonFrameType && !getVORNPageItemData().attribute.isEmpty()) {
        const dtpFetchResult<std::u16string> url = fetchURLText();
        // Unknown is not a difference to the server's value: the entry says why instead.
        if (url.failed) {
            item.failText = dtpVORNStringUtils::fromUTF8(url.reason.text());
            return false;
        }
        item.dbValue = url.value;
    }
    return item.dataValue == item.dbValue;
}
