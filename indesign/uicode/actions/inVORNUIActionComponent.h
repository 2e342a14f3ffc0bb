#pragma once
// The action component of the user-interface plug-in: performs the plug-in's menu and panel-menu
// actions and tells the host which of them are enabled or checked and, for a few, which text they
// show. Most actions open a dialog, make one call into the logic plug-in or hand over to a panel;
// the actions on the selection, converting to links, saving to the server, the placement options
// and scripts have handlers of their own. The component keeps one value between calls: the
// convert-to-links mode, set by the state request and read by the convert action.

#include "ActionTable.h"
#include "CActionComponent.h"
#include "inVORNUIID.h"

#include <string>
#include <vector>

class IControlView;

class inVORNUIActionComponent : public CActionComponent {
public:
    // The script that relinks the front document's assets through the logic plug-in.
    static constexpr char16_t kRelinkAssetsScript[] = u"app.activeDocument.xmlAction(\"<relinkAssets/>\");";

    explicit inVORNUIActionComponent(Boss* boss) : CActionComponent(boss) {}

    // The plug-in's actions with their menus, name keys and enabling.
    static const std::vector<ActionDefinition>& actionTable();

    void DoAction(IActiveContext* ac, ActionID action, const PMPoint& where, IControlView* widget) override;
    void UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint& where,
                            IControlView* widget) override;

    // Opens the server document of the object selected in the object tree, under the wait cursor.
    void openSelectedDocument(IActiveContext* ac);
    // "DTPPublicationView" when the widget lies in the publication panel, else "DTPStructureView".
    static std::u16string getViewName(IControlView* widget);

    // Reveal, open in the desktop client, update, write back, mark as place and the status toggle,
    // on the context's selection (or, for opening in the desktop client, the object tree's).
    void doSelectionAction(IActiveContext* ac, ActionID action);
    // Replaces or unplaces the placed elements of the object selected in the object tree.
    void changePlacedItemAction(IActiveContext* ac, ActionID action);
    // Sends the convert-to-links request the dialog collected to the logic plug-in and reports the
    // counts it answers.
    void doConvertToVORNLinks(IActiveContext* ac);
    void doSaveToDoc(IActiveContext* ac);
    // Inverts the placement option of the action in the application settings.
    void togglePersitantState(IActiveContext* ac, ActionID action);
    // Runs JavaScript text in the host's default engine: the script's first return value as text,
    // "OK" when it gave none, or why it could not run.
    static std::u16string handleScript(const std::u16string& script);
    // The script that hands the request to the logic plug-in's XML action of the front document,
    // the request written as a JavaScript string so that it arrives as it is.
    static std::u16string xmlActionScript(const std::u16string& request);

private:
    // Opens the update options dialog and updates the context's document with the options chosen.
    void updateWithOptions(IActiveContext* ac);
    void documentFilter(IActiveContext* ac, bool toggle);
    void autoPlaceBelow();
    void exportXML(IActiveContext* ac);
    void taskLink(IControlView* widget);
    void search(IControlView* widget);

    bool convertToTags_ = true;
};
