#pragma once
// The template panel's observer: reads the reference tag under the text selection of a template
// through the document façade, lets the content rows show and edit it, and writes the edited tag
// back over the selection when a row changed it. Without a tag at the selection the rows edit the
// attribute tree's own place request. It listens to its widgets (as the panel's observer), to the
// active selection and to the connection and template-type changes.
//
// The panel's own rewrite and the caret it moves make selection notifications of their own; the
// ignore counter holds how many of those are still to come, and each of them is passed over. Any
// notification that arrives while the panel answers one (its layout, the tree's selection of the
// tag's attribute, the rewrite) is its own doing and is passed over too.

#include "CObserver.h"
#include "ISelectionManager.h"
#include "Observer.h"
#include "VORNCTemplateAttributeTreeRow.h"
#include "VORNCTemplateContextRow.h"
#include "VORNCTemplatePriceNumberEntryRow.h"
#include "VORNCTemplateReferenceSourceRow.h"
#include "VORNCTemplateSeparatorRow.h"
#include "VORNCTemplateTagOptionRows.h"
#include "VORNCTemplateTransformationRow.h"
#include "inVORNButtonWidget.h"
#include "inVORNTextWidget.h"

#include <vector>

class inVORNUITemplatePanelObserver : public CObserver, public ActiveSelectionObserver, public Observer {
public:
    static constexpr const char* kLogCategory = "inVORNUI::inVORNUITemplatePanelObserver";
    // The first row's top and the space between rows; the space kept below the last row; the
    // height under which the attribute tree does not shrink.
    static constexpr double kFirstRowTop = 5, kRowGap = 5, kBottomMargin = 21, kMinTreeHeight = 60;
    // The room kept right of the search button, and its width, which holds its label.
    static constexpr double kSideMargin = 6, kSearchButtonWidth = 72;

    // The template type last shown by any template panel; its caption is rewritten only when the
    // front document's type differs.
    static int32_t shownTemplateType;

    explicit inVORNUITemplatePanelObserver(Boss* boss);

    void AutoAttach() override;
    void AutoDetach() override;
    // A widget of the panel changed; an empty change (from a resize) lays the panel out again.
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;
    void HandleSelectionUpdate(Change change) override { handleSelectionUpdate(nullptr, kInvalidClass); }
    // DbConnectionChange and DbTemplateTypeChange fill the panel anew.
    void update(Subject* subject) override;

    // Whether the document data's template type (DL) makes a document a template: 1, 4, 6 or 7.
    static bool isTemplateType(int32_t type);
    // The caption key of a template type; null for no template.
    static const char* captionKeyOf(int32_t type);

    // The tree takes the room left below the last row while it stays taller than the minimum;
    // otherwise the panel grows to hold the rows.
    void fitPanel(double y);
    void setTreeBottom(double bottom);
    // False (the rows hidden, the search disabled) unless the front document is a template.
    bool refreshTemplateType();
    // Opens the search dialog for attributes and selects the attribute found in the tree.
    void searchAttribute();
    // Selects the node at the model key path in the tree; an empty path clears the selection when
    // asked.
    void showAttributePath(const dtpIntPath& keyPath, bool clearWhenEmpty);

    int32_t getIgnoreCounter() const { return ignoreCounter_; }
    const std::vector<VORNCTemplate::WidgetRow*>& getRows() const { return rows_; }

private:
    // A selection notification (no widget) or a widget's change with its message.
    void handleSelectionUpdate(IControlView* changed, ClassID message);
    // The transformation row's lookups that a change of its field, its chooser or the tree's
    // selection asks for.
    void lookUpTransformation(WidgetID changedID, ClassID message);
    // Stacks the shown rows from the top (logging each under the word); the position below the
    // last one.
    double placeRows(const char* what);

    VORNCTemplate::AttributeTreeRow attributeTree_;
    VORNCTemplate::SeparatorRow separator_;
    VORNCTemplate::ContextRow context_;
    VORNCTemplate::ReferenceSourceRow referenceSource_;
    VORNCTemplate::TagOptionRows tag_;
    VORNCTemplate::PriceNumberEntryRow priceNumber_;
    VORNCTemplate::TransformationRow transformation_;
    std::vector<VORNCTemplate::WidgetRow*> rows_;  // in display order
    inVORNButtonWidget searchButton_;
    inVORNTextWidget caption_;
    bool attached_ = false;
    int32_t ignoreCounter_ = 0;
    bool handling_ = false;  // while a notification is answered
    ISelectionManager* selection_ = nullptr;  // observed while attached (not counted)
};
