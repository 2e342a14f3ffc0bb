#pragma once
// One folder's part of the user-interface plug-in's resources (its classes, strings, views, actions,
// jobs and flow steps), registered by a static node in that folder's resources file when the
// library is loaded; the plug-in's resources are every part, gathered in the order of the folders'
// names, so that adding a panel touches its own folder only.
//
// @code
//   namespace {
//   PlugInResources resources() { return {/* classes */ {...}, /* add-ins */ {}, /* strings */ {...}, ...}; }
//   const inVORNUIResourcePart registered("tasks", resources);
//   }
// @endcode

#include "PlugInResources.h"

#include <map>
#include <string>

class inVORNUIResourcePart {
public:
    using Make = PlugInResources (*)();
    // The folder names one part; a second part of the same name is a fault the gathering reports.
    inVORNUIResourcePart(const char* folder, Make make);

    // Every registered part, by folder name.
    static const std::multimap<std::string, Make>& parts();
    // The parts, made and appended in the order of their folders' names.
    static PlugInResources gather();
};
