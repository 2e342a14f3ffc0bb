#pragma once
// Identifiers of the host's scripting: the interfaces the plug-ins name by number, the class of the
// application's script object, and the stand-in's own numbers (from 0xf7000 on, HostIDs.h).

#include "HostIDs.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_ISCRIPT{0x7703};
constexpr PMIID IID_ISCRIPTERRORUTILS{0x770c};
// The host's utilities that list its windows and serve scripting are one interface.
constexpr PMIID IID_ISCRIPTUTILS = IID_IWINDOWLISTUTILS;

// The script class of the application object; preference objects become its properties.
constexpr ClassID kApplicationScriptClass{0x770a};
// The script manager of JavaScript (IScriptManager).
constexpr ClassID kJavaScriptMgrBoss{0x15F01};

// The stand-in's own interfaces.
constexpr PMIID IID_ISCRIPTPROVIDER{0xf7000};
constexpr PMIID IID_ISCRIPTRUNNER{0xf7001};
constexpr PMIID IID_ISCRIPTMANAGER{0xf7002};
constexpr PMIID IID_ISCRIPTENGINE{0xf7003};

// The stand-in's own classes.
constexpr ClassID kScriptPreferenceBoss{0xf7000};  // a preference object (PrefsScriptProvider)
constexpr ClassID kScriptRunnerBoss{0xf7001};
constexpr ClassID kJavaScriptEngineBoss{0xf7002};  // the default engine, with its IScriptRunner

// Implementations (all the stand-in's own).
constexpr ImplementationID kPersistentScriptImpl{0xf7000};
constexpr ImplementationID kApplicationScriptImpl{0xf7001};
constexpr ImplementationID kPreferenceScriptImpl{0xf7002};
constexpr ImplementationID kScriptErrorUtilsImpl{0xf7003};
constexpr ImplementationID kScriptRunnerImpl{0xf7004};
constexpr ImplementationID kScriptManagerImpl{0xf7005};
constexpr ImplementationID kScriptEngineImpl{0xf7006};

// The stand-in's own error codes of script calls.
constexpr ErrorCode kScriptElementNotServedError = 0xf7000;    // no provider serves the ID
constexpr ErrorCode kScriptWrongParameterTypeError = 0xf7001;  // told through IScriptErrorUtils
constexpr ErrorCode kScriptReadOnlyPropertyError = 0xf7002;
