// The base of command implementations.
#include "Command.h"

#include "Boss.h"
#include "ImplementationRegistry.h"

PluginID Command::GetCreatorID() const {
    // The registry finds which implementation supplies ICommand for this boss's class, then who
    // owns it, so subclasses store no plug-in ID.
    const ImplementationRegistry& registry = GetBoss()->Context().registry;
    return registry.OwnerOf(registry.FindImplementation(GetBoss()->GetClass(), IID_ICOMMAND));
}

PMString Command::GetName() {
    // CreateName passes ownership of a new string, freed here after the copy.
    std::unique_ptr<PMString> name(CreateName());
    return name ? *name : PMString();
}
