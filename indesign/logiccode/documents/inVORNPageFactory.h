#pragma once
// The host's page factory: generic documents over host documents, generic page items for host
// items, and the walks over a document's items, a group's members or a story's tables. Installed
// at the logic plug-in's start-up; every object it returns belongs to the caller and refers to its
// host objects by UIDRef only.

#include "dtpPageFactory.h"
#include "dtpVORNProgressBar.h"

class inVORNPageFactory : public dtpPageFactory {
public:
    std::unique_ptr<dtpDocument> getDocument(const dtpPageItem* item) override;
    std::unique_ptr<dtpDocument> openDocument(const std::u16string& path, bool suppressUserInterface) override;
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t unused) override;
    std::unique_ptr<dtpPageItem> getPageItemByID(dtpDocument& document, const std::u16string& uid) override;
    std::unique_ptr<dtpCachedDocHelper> createCachedDocHelper() override;
    std::unique_ptr<dtpPageItemAssetNew> createAssetNew() override;
    std::unique_ptr<dtpPageItemTextNew> createTextNew() override;
    std::unique_ptr<dtpPageItem> findPageItemAt(dtpDocument& document, double x, double y,
                                                const dtpPageItemIteratorOptions& options,
                                                const std::u16string& layerName) override;
    std::unique_ptr<dtpPageItemIterator> createPageItemIterator(const dtpPageItemIteratorOptions& options,
                                                                dtpDocument& document) override;
    std::unique_ptr<dtpPageItemIterator> createSpreadItemIterator(const dtpPageItemIteratorOptions& options,
                                                                  dtpPageItem& item) override;
    std::unique_ptr<dtpPageItemIterator> createChildIterator(const dtpPageItemIteratorOptions& options,
                                                             dtpPageItem& item) override;
    std::unique_ptr<dtpVORNTextIterator> createTextIterator(dtpPageItemTextHelper& textHelper) override;
    std::unique_ptr<dtpVORNCommandSequence> createCommandSequence(const char* key, bool abortable) override;
    // The host's progress bar from 0 to 100 with the title, closed when it goes.
    std::unique_ptr<dtpVORNProgressBar> createProgressBar(const std::u16string& title);
};
