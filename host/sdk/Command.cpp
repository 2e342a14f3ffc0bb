// The base of command implementations.
#include "Command.h"

PMString Command::GetName() {
    std::unique_ptr<PMString> name(CreateName());
    return name ? *name : PMString();
}
