#pragma once
// A page item's data record ("VORNPAGEDATA") as a text property of page items in the scripting
// DOM, read from the item and written through the set-page-item-data command.

#include "CScriptProvider.h"

class inVORNLogicPageItemDataHolderScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) override;
};
