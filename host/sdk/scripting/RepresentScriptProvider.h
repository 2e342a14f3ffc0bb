#pragma once
// Base of a provider that represents host objects to scripts; the stand-in's representation needs
// nothing beyond CScriptProvider, so unknown IDs end there.

#include "CScriptProvider.h"

class RepresentScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;
};
