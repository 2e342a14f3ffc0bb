#pragma once
// The state rules of the plug-in's menu actions: from what the selection, the placement settings
// and the object tree show, whether an action is enabled or checked and, for a few, which text it
// shows. The action component gathers the inputs once per state request; the rules read nothing
// else, so that they are tested on plain values.
//
// @code
//   inVORNUIActionRules::Inputs in = ...;  // gathered from the context
//   inVORNUIActionRules::Outcome out;
//   bool toTags = true;                    // the component's convert-to-links mode
//   if (inVORNUIActionRules::decide(kinVORNUIConvertToLinksActionID, in, toTags, out)) ...
// @endcode

#include "ActionIDs.h"
#include "dtpTreeModel.h"
#include "dtpVORNObjectRef.h"
#include "inVORNUIActionsID.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class inVORNUIActionRules {
public:
    // The host's state bits.
    static constexpr int16_t kDisabled = 0;
    static constexpr int16_t kEnabled = 1;
    static constexpr int16_t kChecked = 3;

    // The user types whose objects open as server documents, compared exactly, in this order.
    static const std::vector<std::u16string>& documentUserTypes();

    struct Inputs {
        bool hasDocument = false;
        // The selection suite's tests; all false without a suite.
        bool canApplyTextFrameData = false;
        bool canApplyGraphicFrameData = false;
        bool canChangePlacedContent = false;
        bool canEditSelection = false;
        bool isServerTable = false;
        bool hasTemplateTarget = false;
        // The status value "SR" of the selection's page-item data.
        int32_t status = 0;
        // Whether the selection is the marked place of the object; false without a suite.
        std::function<bool(const dtpVORNObjectRef&)> isMarkedPlaceOf;
        // The placement options of the application settings.
        bool SC = false;
        bool GP = false;
        bool FS = false;
        // The object tree: its selected nodes, the first one's user type, its document filter.
        std::vector<dtpTreeModel::Node> selectedNodes;
        std::u16string selectedUserType;
        bool documentFilter = false;
        // The action was invoked from the object tree widget.
        bool fromObjectTree = false;
        bool connected = false;
    };

    struct Outcome {
        int16_t state = kDisabled;
        // The text key the action shows; empty: its own name.
        std::string textKey;
    };

    // False when the action has no rule (its state stays as the host gives it). convertToTags is
    // the convert-to-links mode, which the rule of that action may change.
    static bool decide(ActionID action, const Inputs& in, bool& convertToTags, Outcome& out);
    // The convert-to-links mode's text key (and the title of its dialog).
    static const char* convertKey(bool convertToTags);
};
