#pragma once
// What the demo programs share: the data folder the connection part used made the plug-in's (its
// log configured there, its certificate authority trusted) and the log-in to the server.

#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <cstdio>
#include <string>

// folder gets its closing slash; settings are the ones made. False (said) when the log-in fails.
inline bool startDemoSession(std::string& folder, const char* server, const char* user, const char* password,
                             dtpVORNAppDataHolder& settings) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    settings.PF = dtpVORNStringUtils::fromUTF8(folder);
    dtpVORNUtils::setVORNAppDataHolder(settings);
    dtpLog::getInstance().configure();
    if (dtpDBInterface::getInstance().authenticate(dtpVORNStringUtils::fromUTF8(server),
                                                   dtpVORNStringUtils::fromUTF8(user), password, u"", 0, u"", ""))
        return true;
    std::printf("Log-in failed; see %slogs/\n", folder.c_str());
    return false;
}
