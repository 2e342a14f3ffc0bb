#pragma once
// The variant tree of both variant dialogs (4800, 4802): a row per node of the variant model, its
// check box enabled where the mode lets the user change the tick and showing the model's check
// state, its expander for a default variant with variants below, and its text the variant's name,
// indented 10 points below a default variant. A tick goes to the model, every row shows the states
// anew and the dialog's OK button is enabled while any variant is ticked.

#include "CPMUnknown.h"
#include "IinVORNUITreeComposite.h"

class inVORNUIVariantCompositeTree : public CPMUnknown<IinVORNUITreeComposite> {
public:
    // The indent per level below the first.
    static constexpr double kIndentPerLevel = 10;

    using CPMUnknown<IinVORNUITreeComposite>::CPMUnknown;
    IControlView* createWidgetForNode(const NodeID& node) const override;
    void getWidgetTypeForNode(const NodeID& node, WidgetID& widgetType) const override;
    bool applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const override;
    void getIndentForNode(const NodeID& node, double& indent) const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
    int32_t getNodeType() const override;
    void nodeObserverAttach(CObserver* observer) override;
    void nodeObserverDetach(CObserver* observer) override;
    void nodeObserverUpdate(CObserver* observer, ClassID change, ISubject* subject, PMIID protocol,
                            void* changedBy) override;
};
