// The page-item data property: read from the item, written with the set-page-item-data command.
#include "inVORNLogicPageItemDataHolderScriptProvider.h"

#include "IScriptRequestData.h"
#include "IinVORNPageItemData.h"
#include "PlugInRegistration.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNLogicScriptCall.h"

ErrorCode inVORNLogicPageItemDataHolderScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* data,
                                                                      IScript* script) {
    // The document provider uses the same code for a method. Here it names a property, and other
    // properties go to the base class.
    if (property != ScriptIDOf("iSld")) return CScriptProvider::AccessProperty(property, data, script);
    UIDRef item;
    if (ErrorCode code = inVORNLogicScriptCall::target(data, script, item)) return code;
    if (data->IsPropertyGet()) {
        InterfacePtr<IinVORNPageItemData> itemData(item, IID_IINVORNPAGEITEMDATA);
        if (!DTP_ASSERT(itemData)) return inVORNLogicScriptUtils::kExtractError;
        return inVORNLogicScriptUtils::appendText(data, script, property, itemData->get()->toString());
    }
    // An access that is not a get is treated as a write. The text is extracted completely before
    // the command is issued, so an unreadable value changes nothing.
    ScriptData value;
    std::u16string text;
    if (data->ExtractRequestData(property, value) != kSuccess || value.GetWString(text) != kSuccess)
        return inVORNLogicScriptUtils::kExtractError;
    // The new record is built from the text and handed to the command; the item's interface is not
    // written to directly here, unlike the document's data property.
    return inVORNLogicScriptCall::setDataByCommand<IinVORNPageItemData>(kinVORNSetPageItemDataCmdBoss,
                                                                        dtpVORNPageItemDataHolder(text), item);
}

CREATE_PMINTERFACE(inVORNLogicPageItemDataHolderScriptProvider, kinVORNLogicPageItemDataHolderScriptProviderImpl);
