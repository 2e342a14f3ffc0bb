// The registry of the plug-in's resource parts and their gathering.
#include "inVORNUIResourcePart.h"

#include "dtpLog.h"

#include <iterator>

namespace {

// Function-local, so that it exists before the first node registers, whatever the order in which
// the library's files are initialised.
std::multimap<std::string, inVORNUIResourcePart::Make>& registry() {
    static std::multimap<std::string, inVORNUIResourcePart::Make> parts;
    return parts;
}

template <class T>
void append(std::vector<T>& to, std::vector<T>&& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

inVORNUIResourcePart::inVORNUIResourcePart(const char* folder, Make make) { registry().emplace(folder, make); }

const std::multimap<std::string, inVORNUIResourcePart::Make>& inVORNUIResourcePart::parts() { return registry(); }

PlugInResources inVORNUIResourcePart::gather() {
    PlugInResources all{};
    for (auto it = registry().begin(); it != registry().end(); ++it) {
        if (registry().count(it->first) > 1) dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, it->first.c_str());
        PlugInResources part = it->second();
        append(all.classes, std::move(part.classes));
        append(all.addIns, std::move(part.addIns));
        append(all.strings, std::move(part.strings));
        append(all.errorStrings, std::move(part.errorStrings));
        append(all.views, std::move(part.views));
        append(all.scripting, std::move(part.scripting));
        append(all.actions, std::move(part.actions));
        append(all.jobs, std::move(part.jobs));
        append(all.flowSteps, std::move(part.flowSteps));
    }
    return all;
}
