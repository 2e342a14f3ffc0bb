#pragma once
// The save-to-server choices bound to a dialog: its data-choice drop-down, its structure tree and
// the document it saves, reached through the logic plug-in's document façade.

#include "dtpSaveDocToDBWidgetSupport.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNStructureTreeWidget.h"

class IDocument;

class inVORNSaveDocToDBWidgetSupport : public dtpSaveDocToDBWidgetSupport {
public:
    // The widgets are the dialog controller's; the document is bound later and may stay null.
    inVORNSaveDocToDBWidgetSupport(inVORNDropDownListWidget& choices, inVORNStructureTreeWidget& tree)
        : choices_(choices), tree_(tree) {}
    virtual ~inVORNSaveDocToDBWidgetSupport() = default;

    void setDocument(IDocument* document) { document_ = document; }

    const dtpVORNDocDataHolder& getVORNDocDataHolder() override;
    PageItemData getPageItemDataHolders() override;
    PagePlans getPageToPlanMap() override;
    void clearDataChoiceList() override { choices_.clear(); }
    int32_t addDataChoiceEntry(int32_t choice) override;
    void selectDataChoiceIndex(int32_t index) override { choices_.select(index, false); }
    void showObjects(const std::vector<dtpObjectDetail>& path) override { tree_.showObjects(path); }
    // A restricted product saves page data only.
    bool isDataChoiceApplicable(int32_t choice) const override;
    // No choice while the drop-down is not active: its selection would read as the first entry.
    int32_t getDataChoice() const override;
    bool hasDocument() const override { return document_ != nullptr; }
    LayerVersions getLayerVersionUsage() override;
    void getTemplateSizes(dtpVORNDocDataHolder& record) override;
    void refreshPagePlanState() override;
    dtpIntPath getSelectedPath() const override;

private:
    inVORNDropDownListWidget& choices_;
    inVORNStructureTreeWidget& tree_;
    IDocument* document_ = nullptr;
};
