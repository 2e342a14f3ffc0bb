#pragma once
// The identifiers of the selection suite (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// Interfaces of the plug-in.
constexpr PMIID IID_IINVORNUISUITE{0xa7b02};

// The selection suite: the abstract suite, the layout, text and table suites and their extensions.
constexpr ImplementationID kinVORNUISuiteASBImpl{0xa7b12};
constexpr ImplementationID kinVORNUISuiteLayoutCSBImpl{0xa7b14};
constexpr ImplementationID kinVORNUISuiteLayoutExtImpl{0xa7b15};
constexpr ImplementationID kinVORNUISuiteTextCSBImpl{0xa7b16};
constexpr ImplementationID kinVORNUISuiteTextExtImpl{0xa7b17};
constexpr ImplementationID kinVORNUISuiteTableCSBImpl{0xa7b18};
