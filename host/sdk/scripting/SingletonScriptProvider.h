#pragma once
// Base of a provider of an object that exists once (a preference object): the host keeps that one
// object, so the provider needs nothing beyond its representation.

#include "RepresentScriptProvider.h"

class SingletonScriptProvider : public RepresentScriptProvider {
public:
    using RepresentScriptProvider::RepresentScriptProvider;
};
