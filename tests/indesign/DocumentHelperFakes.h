#pragma once
// A page factory for the document helper's tests: it makes the host's cached-document helpers and
// wraps host items as generic page items whose helper reads and writes the host's page-item and
// place records directly and deletes items, so that the helper's placement operations can be
// followed on stand-in documents.

#include "ScopedInstall.h"
#include "DocumentModel.h"
#include "IDocumentLayer.h"
#include "IItemLayer.h"
#include "IinVORNLogicPlaceDataHolder.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNCachedDocHelper.h"
#include "inVORNPageItemIdentity.h"

class HostItemHelper : public dtpPageItemHelper {
public:
    explicit HostItemHelper(const UIDRef& item) : fItem(item) {}
    dtpPageItemIDData getPageItemIDData() const override {
        return makePageItemIDData(fItem);
    }
    const dtpVORNPageItemDataHolder* getVORNPageItemData() override {
        InterfacePtr<IinVORNPageItemData> data(fItem, IID_IINVORNPAGEITEMDATA);
        fRecord = data ? *data->get() : dtpVORNPageItemDataHolder();
        return &fRecord;
    }
    void setVORNPageItemData(const dtpVORNPageItemDataHolder& record) override {
        InterfacePtr<IinVORNPageItemData> data(fItem, IID_IINVORNPAGEITEMDATA);
        if (data) data->set(record);
    }
    dtpVORNPlaceDataHolder getPlaceDataHolder() override {
        InterfacePtr<IinVORNLogicPlaceDataHolder> data(fItem, IID_IINVORNLOGICPLACEDATAHOLDER);
        return data ? *data->get() : dtpVORNPlaceDataHolder();
    }
    std::u16string getLayerName() override {
        InterfacePtr<IItemLayer> itemLayer(fItem, IID_IITEMLAYER);
        InterfacePtr<IDocumentLayer> layer(fItem.GetDataBase(), itemLayer ? itemLayer->GetLayerUID() : kInvalidUID,
                                           IID_IDOCUMENTLAYER);
        return layer ? dtpVORNStringUtils::fromUTF8(layer->GetName().GetPlatformString()) : u"";
    }
    void destroy() override {
        DocumentModel::DeletePageItem(fItem.GetDataBase(), fItem.GetUID());
        fItem = UIDRef();
    }
    bool isGroupItem(bool) override { return false; }
    bool isValid() override { return fItem != UIDRef(); }

private:
    UIDRef fItem;
    dtpVORNPageItemDataHolder fRecord;
};

class HostItemFactory : public dtpPageFactory {
public:
    ScopedInstance<dtpPageFactory> installed{this};  // while it lives

    std::unique_ptr<dtpCachedDocHelper> createCachedDocHelper() override {
        return std::make_unique<inVORNCachedDocHelper>();
    }
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        return std::make_unique<dtpPageItem>(std::make_unique<HostItemHelper>(toUIDRef(id)));
    }
};
