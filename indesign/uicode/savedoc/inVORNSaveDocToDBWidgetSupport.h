#pragma once
// The save-to-server choices bound to a dialog: its data-choice drop-down, its structure tree and
// the document it saves, reached through the logic plug-in's document façade.

#include "dtpSaveDocToDBWidgetSupport.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNStructureTreeWidget.h"

class IDocument;

class inVORNSaveDocToDBWidgetSupport : public dtpSaveDocToDBWidgetSupport {
public:
    // The widgets are the dialog controller's; the document is bound later and may stay null. The
    // first support made while none is current becomes the current one until it goes.
    inVORNSaveDocToDBWidgetSupport(inVORNDropDownListWidget& choices, inVORNStructureTreeWidget& tree);
    virtual ~inVORNSaveDocToDBWidgetSupport();
    inVORNSaveDocToDBWidgetSupport(const inVORNSaveDocToDBWidgetSupport&) = delete;
    inVORNSaveDocToDBWidgetSupport& operator=(const inVORNSaveDocToDBWidgetSupport&) = delete;

    // The support of the open save dialog, which its observer asks; null without one. A dialog
    // claims it when it opens: the host may keep a closed dialog's controller, and its support with it.
    static inVORNSaveDocToDBWidgetSupport* current();
    void makeCurrent();
    // Saves the document to the server as the save settings say, when a dialog confirmed a save:
    // the settings' data record goes into the document, a template's invalid transformations are
    // offered for removal, then the logic plug-in saves. False without a document or its façade;
    // true when nothing was requested; else the save's answer. A request is consumed by one run.
    static bool performDTPSave(IDocument* document);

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
