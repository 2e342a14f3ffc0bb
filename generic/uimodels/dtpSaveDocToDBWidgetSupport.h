#pragma once
// What a save to the server is (the data choice) and under which server object (the target): the
// save dialog's drop-down lists the choices that apply in a fixed order, a position maps back to
// its choice, the front document proposes a choice and a target, the target's publication must own
// the versions the document's layers use, and the chosen kind decides which of the dialog's option
// groups apply. The settings a confirmed dialog leaves for the save run are kept once per process.
// The dialog's host subclass binds the drop-down, the structure tree and the document.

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

    // What a confirmed dialog leaves for the save run.
    struct SaveSettings {
        int32_t dataChoice = kNoDataChoice;
        dtpVORNObjectRef target;
        bool closeAfterSave = false;
        // A dialog confirmed a save that waits for the save run.
        bool requested = false;
        // Written into the document before it is saved, with a product template's size limits.
        dtpVORNDocDataHolder documentData;
        // The states of the page plans under the target.
        std::vector<dtpPagePlanState> pagePlanStates;
    };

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
    // Selects the choice's entry; a choice not listed is logged and the first entry selected.
    void select(int32_t choice);
    // The document's proposal: its kind (DL) when it has one, else page data when a layer uses a
    // version, else a page template when an item has a frame type, else document and page data
    // when nothing is selected. Nothing without a document.
    void initChoice();
    // Shows the proposed target in the structure tree: the document's parent object, else the
    // parent of the first mounted planned page the server finds, else the one publication that
    // holds the layers' versions. Nothing without a document.
    void initTarget();
    // Whether the publication above the node owns every version the document's layers use: true
    // without versions; false for a node the tree does not know and below no publication, so that
    // the user is asked.
    bool checkVersions(const dtpIntPath& node);
    // The publication that directly holds the version; empty when the server names none or several.
    static dtpVORNObjectRef findPublication(const std::u16string& versionID);

    // The drop-down entry's string key of a choice; nullptr for a number that has none.
    static const char* entryKey(int32_t choice);
    static SaveSettings& saveSettings();
    static void resetSaveSettings();
    // Stores the three and marks the save requested; the document data and plan states are the
    // dialogs' to write.
    static void setSaveSettings(int32_t choice, const dtpVORNObjectRef& target, bool closeAfterSave);
    // The page-plan states of the save settings.
    static std::vector<dtpPagePlanState>& pagePlanStates() { return saveSettings().pagePlanStates; }

protected:
    // A new support starts from reset save settings.
    dtpSaveDocToDBWidgetSupport() { resetSaveSettings(); }
    // Owned by value through the host subclass, never deleted through this base.
    ~dtpSaveDocToDBWidgetSupport() = default;

private:
    std::map<int32_t, int32_t> dataChoices_;  // drop-down position -> data choice
};
