#pragma once
// The state rules of the publication view's actions: from what the tree, the context, the plan
// widget and the settings show, whether an action is enabled or checked. The action component
// gathers the conditions once per state request; the rules read nothing else, so that they are
// tested on plain values.
//
// @code
//   inVORNPublicationViewActionRules::Conditions c;   // P, D, M, ... gathered from the panel
//   inVORNPublicationViewActionRules::setCellConditions({apply, selected, planItems, mountedItems}, c);
//   int16_t state = 0;
//   if (inVORNPublicationViewActionRules::decide(action, c, settings.PV, settings.PVSC, state)) ...
// @endcode

#include "ActionIDs.h"

#include <cstdint>

class inVORNPublicationViewActionRules {
public:
    // The host's state bits.
    static constexpr int16_t kDisabled = 0;
    static constexpr int16_t kEnabled = 1;
    static constexpr int16_t kChecked = 3;

    struct Conditions {
        bool P = false;  // a planned page is selected in the tree
        bool D = false;  // the context has a document
        bool M = false;  // P, D and the planned page is mounted in the context's document
        bool R = false;  // the restricted product
        bool L = false;  // the context's view is the layout view
        bool T = false;  // the plan names a publication template
        bool K = false;  // the plan uses markets
        bool A = false;  // P and the actual page's detail holds exactly one asset
        bool X0 = false, X1 = false, X2 = false;  // the cell conditions
    };

    // What decides the cell conditions: whether they apply at all (the plan uses no markets, or
    // the variant line names one of its variants), how many cells are selected, and for a single
    // selected cell whether the plan has items in it and whether items are mounted from it.
    struct Cells {
        bool apply = false;
        int32_t selected = 0;
        bool planItems = false;
        bool mountedItems = false;
    };
    static void setCellConditions(const Cells& cells, Conditions& c);

    // False for an action without a rule (its state stays as the host gives it).
    static bool decide(ActionID action, const Conditions& c, int32_t PV, bool PVSC, int16_t& state);
};
