// The base of command implementations.
#include "Command.h"

#include "HostApp.h"

PluginID Command::GetCreatorID() const {
    const ImplementationRegistry& registry = HostApp::Current()->Registry();
    return registry.OwnerOf(registry.FindImplementation(GetBoss()->GetClass(), IID_ICOMMAND));
}

PMString Command::GetName() {
    std::unique_ptr<PMString> name(CreateName());
    return name ? *name : PMString();
}
