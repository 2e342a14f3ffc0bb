#pragma once
// The jobs this plug-in adds to the host program: "ui-session" logs in as the connect dialog does and
// prints the session front's state; "ui-images OUT.html" writes the built-in images as a page.

#include "HostJobs.h"

namespace inVORNUIJobs {
int runSession(const HostJobRequest& request);
int runImages(const HostJobRequest& request);
extern const char* const kSessionUsage;
extern const char* const kImagesUsage;
}  // namespace inVORNUIJobs
