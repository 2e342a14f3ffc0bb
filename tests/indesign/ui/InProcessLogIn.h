#pragma once
// Both plug-ins' code started in a test's host and the demo user logged in to the test server, for
// in-process tests of the user-interface plug-in against it: no pauses between retries, and the
// version question of a log-in without a kept version cancelled.
#include "HostApp.h"
#include "HostUI.h"
#include "PlugInRegistration.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIID.h"
#include "inVORNUIResources.h"

#include <gtest/gtest.h>

#include <string>

// Loads the logic plug-in, adds the interface plug-in's code and starts both; the demo user logs in
// to the server. Failures are the test's; the caller asks HasFatalFailure().
inline void StartLoggedIn(HostApp& app, const std::string& logicPlugIn, const std::u16string& server, bool& started) {
    ASSERT_TRUE(app.LoadPlugIn(logicPlugIn));
    app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
    app.Startup();
    started = true;
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.UN = u"demo";
    settings.MSR = 0;
    ASSERT_TRUE(inVORNRecordAccess::setVORNAppDataHolder(settings));
    // Answered from here (line 0); a log-in after another test's in the process may not ask.
    HostUI::Current().User().QueueDialogAnswers(4320, {{UserAction::kCancel}});
    ASSERT_TRUE(getUIDBFacade().authenticate(server, u"demo", "demo", u"", 0, u"", ""));
}
