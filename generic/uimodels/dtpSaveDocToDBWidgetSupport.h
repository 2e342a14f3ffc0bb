#pragma once
// What a save to the server is (the data choice): the save dialog's drop-down lists the choices
// that apply in a fixed order, a position maps back to its choice, and the chosen kind decides which
// of the dialog's option groups apply. The dialog's host subclass binds the drop-down, the structure
// tree and the document.

#include "dtpIntPath.h"
#include "dtpObjectDetail.h"
#include "dtpPageItemIDData.h"
#include "dtpPagePlanState.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class dtpSaveDocToDBWidgetSupport {
public:
    // Data choices; they are the document kinds (DL) of the templates. 0 and 5 are none.
    static constexpr int32_t kNoDataChoice = 0;
    static constexpr int32_t kProductTemplate = 1;
    static constexpr int32_t kPageData = 2;
    static constexpr int32_t kDocAndPageData = 3;
    static constexpr int32_t kPageTemplate = 4;
    static constexpr int32_t kPublicationTemplate = 6;
    static constexpr int32_t kPriceTemplate = 7;

    using PageItemData = std::map<dtpPageItemIDData, dtpVORNPageItemDataHolder>;
    using PagePlans = std::map<int32_t, std::u16string>;
    using LayerVersions = std::map<std::u16string, std::set<std::u16string>>;

    // The option groups of the save dialog that apply to the selected choice.
    struct OptionStates {
        bool templateSizes = false;
        bool closeDocument = false;
        bool pagePlanStates = false;
    };

    virtual const dtpVORNDocDataHolder& getVORNDocDataHolder() = 0;
    virtual PageItemData getPageItemDataHolders() = 0;
    virtual PagePlans getPageToPlanMap() = 0;
    virtual void clearDataChoiceList() = 0;
    // Appends the choice's entry and answers the position it got.
    virtual int32_t addDataChoiceEntry(int32_t choice) = 0;
    virtual void selectDataChoiceIndex(int32_t index) = 0;
    virtual void showObjects(const std::vector<dtpObjectDetail>& path) = 0;
    virtual bool isDataChoiceApplicable(int32_t choice) const;
    // The choice of the drop-down's selected entry, kNoDataChoice when none.
    virtual int32_t getDataChoice() const = 0;
    virtual bool hasDocument() const = 0;
    virtual LayerVersions getLayerVersionUsage() = 0;
    virtual void getTemplateSizes(dtpVORNDocDataHolder& record) = 0;
    // Replaces pagePlanStates() with the states of the plans below the selected object.
    virtual void refreshPagePlanState() = 0;
    // The path of the structure tree's one selected node; empty unless exactly one is selected.
    virtual dtpIntPath getSelectedPath() const = 0;

    // Rebuilds the drop-down and the map from scratch: product template, page data, document and
    // page data, publication template, page template, price template, those that apply.
    void fillDataChoices();
    // A choice that does not apply leaves no gap: the later ones move up.
    void addDataChoice(int32_t choice);
    // kNoDataChoice for a position without an entry (none selected, -1, beyond the list).
    int32_t getDataChoiceAt(int32_t index) const;
    OptionStates getOptionStates() const;

    // The drop-down entry's string key of a choice; nullptr for a number that has none.
    static const char* entryKey(int32_t choice);
    // The page-plan states the save dialog keeps for the save, one list per process.
    static std::vector<dtpPagePlanState>& pagePlanStates();

protected:
    // Owned by value through the host subclass, never deleted through this base.
    ~dtpSaveDocToDBWidgetSupport() = default;

private:
    std::map<int32_t, int32_t> dataChoices_;  // drop-down position -> data choice
};
