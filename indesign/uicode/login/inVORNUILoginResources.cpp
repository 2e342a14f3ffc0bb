// The resources of the log-in: the connect dialog, the browser log-in and its token refresh, the task link
// dialog.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUILoginID.h"
#include "inVORNUIShellID.h"
#include "inVORNUILoginViews.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

// Gathers what the host must know of the log-in: the dialog classes with their controllers and
// observer, the refresh task added to the session class, the texts and the two views. The task's
// entry is what lets the log-in code query IID_IINVORNUIIDLETASK on the session. String keys are
// matched as text with those used in the views and alerts, so a key has to change in both places
// at once. The lists are told apart by position alone, which is why the unused ones stay as empty
// braces.
PlugInResources loginResources() {
    return {
        // Classes.
        {
            {kinVORNUIConnectDBDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIConnectDBDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIConnectDBDialogObserverImpl}},
             kDialogPanelBoss},
            {kinVORNUIURLDialogBoss, {{IID_IDIALOGCONTROLLER, kinVORNUIURLDialogControllerImpl}}, kDialogPanelBoss},
        },
        // Interfaces added to the host's classes.
        {
            // The browser log-in: the access-token refresh task.
            {kSessionBoss, {{IID_IINVORNUIIDLETASK, kinVORNUIIdleTaskImpl}}},
        },
        // Strings.
        {
            {"0xa7b00kinVORNCDBDialogTitleKey", "Connect to VORN"},
            {"0xa7b00kinVORNCDBServerLabelKey", "Server"},
            {"0xa7b00kinVORNCDBUserLabelKey", "User name"},
            {"0xa7b00kinVORNCDBPasswordLabelKey", "Password"},
            {"0xa7b00kinVORNCDBUseProxyKey", "Connect through a proxy"},
            {"0xa7b00kinVORNCDBProxyKey", "Proxy"},
            {"0xa7b00kinVORNCDBProxyNoteKey", "Every request of the session goes through it"},
            {"0xa7b00kinVORNCDBProxyHostLabelKey", "Host"},
            {"0xa7b00kinVORNCDBProxyPortLabelKey", "Port"},
            {"0xa7b00kinVORNCDBProxyUserLabelKey", "User name"},
            {"0xa7b00kinVORNCDBProxyPasswordLabelKey", "Password"},
            {"0xa7b00kinVORNUIURLDialogTitleKey", "Task Link"},
            // The browser log-in.
            {"0xa7b00kinVORNCDBOAuthTitle", "Logging in to VORN in the browser"},
            {"0xa7b00kinVORNCDBOAuthLaunchBrowser", "Opening the browser"},
            {"0xa7b00kinVORNCDBOAuthGetAuthCode", "Waiting for the log-in in the browser"},
            {"0xa7b00kinVORNCDBOAuthGetToken", "Getting the access token"},
            {"0xa7b00kinVORNCDBOAuthTokenReceived", "Logging in with the access token"},
            {"0xa7b00kinVORNCDBOAuthBrowserMessage", "You are logged in to VORN. You can close this page."},
            {"0xa7b00kinVORNCDBOAuthOpenIDError", "The server's log-in service could not be reached"},
            {"0xa7b00kinVORNCDBOAuthTokenError", "The server's log-in service gave no access token"},
            {"0xa7b00kinVORNCDBOAuthBadEndpoint",
             "The server's log-in service names a log-in page that is no web address: the browser is not opened"},
            {"0xa7b00kinVORNCDBInvalidServer", "Enter the address of the VORN server"},
            {"0xa7b00kinVORNCDBInvalidPassword", "Enter the password"},
            {"0xa7b00kinVORNCDBInvalidUser", "Enter the user name"},
            {"0xa7b00kinVORNCDBConnectionFailed",
             "The log-in was refused: check the server, the user name and the password"},
            {"0xa7b00kinVORNCDBInvalidProxyPort", "The proxy port lies between 0 and 65535"},
        },
        {},
        // Views.
        {
            inVORNUILoginViews::connectDB(),
            inVORNUILoginViews::taskURL(),
        },
        {},
        // Actions.
        {},
        {},
        {},
    };
}

// Registration happens through the constructor of this object, which runs while the plug-in's
// static objects are set up. Nothing else can name the object, as it lies in an unnamed namespace,
// so it must not be removed as unused. It is given the function and not a finished table, which
// leaves the moment of building to inVORNUIResourcePart. As the order of static objects across
// source files is not fixed, loginResources should not come to depend on another file's
// non-constant globals.
const inVORNUIResourcePart loginPart("login", loginResources);

}  // namespace
