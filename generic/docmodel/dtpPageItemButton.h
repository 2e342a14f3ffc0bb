#pragma once
// A button page item: a group whose frame type 16 makes it a URL button, showing the text of a
// server attribute as the URL its behaviours open and keeping it up to date. Other buttons are
// groups as far as updates go. The button helper is optional; without it no URL work is done.

#include "dtpPageItemButtonHelper.h"
#include "dtpPageItemGroup.h"

#include <memory>

class dtpPageItemButton : public dtpPageItemGroup {
public:
    // The frame type of a button whose URL is a server attribute.
    static constexpr int32_t kURLButtonFrameType = 16;

    dtpPageItemButton(std::unique_ptr<dtpPageItemHelper> helper, std::unique_ptr<dtpPageItemGroupHelper> groupHelper,
                      std::unique_ptr<dtpPageItemButtonHelper> buttonHelper);
    ~dtpPageItemButton() override;

    dtpPageItemButtonHelper* getButtonHelper() const { return fButtonHelper.get(); }

    // The URL button's attribute only; the members are not asked.
    void buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t flag) override;
    // False when the URL's value could not be fetched (the URL stays).
    bool update(const dtpUpdateOptions& options) override;
    int32_t applyToTemplate(dtpPlaceData& request, bool flag, std::set<dtpPageItemIDData>& done, int32_t& count,
                            dtpTemplateItem* templateItem) override;
    // A URL button without attribute key takes it from a reference element in its URL.
    void enterDBQuery(dtpQueryHolder& queries) override;
    dtpFrameUpdateData getUpdateData(dtpQueryHolder& queries, bool refresh) override;
    bool compareFrameUpdateDataWithDB(dtpFrameUpdateData& data, dtpFrameUpdateData::UpdateItem& item,
                                      const dtpFrameUpdateData::FrameKey& key, bool writeBack) override;

    // Sets the URL of a URL button to the attribute's values joined with ", " and counts one
    // text when it changed. False when the value could not be fetched; the URL then stays.
    bool applyButtonContent();

private:
    // Frame type 16 with a button helper.
    bool isURLButton() const;
    // A URL button whose attribute key names an attribute.
    bool hasURLAttribute() const;
    void addAttributeQuery(dtpQueryHolder& queries);
    // The URL text the server gives; failed when it could not be asked.
    dtpFetchResult<std::u16string> fetchURLText();

    std::unique_ptr<dtpPageItemButtonHelper> fButtonHelper;
};
