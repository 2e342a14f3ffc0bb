// The image search grid's drag source.
#include "inVORNImageSearchWidgetDragDropSource.h"

#include "IinVORNImageSearchWidgetData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpUIDBFacade.h"
#include "inVORNDragSourceSteps.h"
#include "inVORNUIImageSearchID.h"

bool inVORNImageSearchWidgetDragDropSource::WillDrag() const {
    InterfacePtr<IinVORNImageSearchWidgetData> data(this, IID_IINVORNIMAGESEARCHWIDGETDATA);
    if (!DTP_ASSERT(data)) return false;
    return data->getSelectedIndex() != IinVORNImageSearchWidgetData::kNoSelection;
}

bool inVORNImageSearchWidgetDragDropSource::DoAddDragContent(IDragDropController* controller) {
    InterfacePtr<IDataExchangeHandler> handler(inVORNDragSourceSteps::openDrag(controller));
    if (!handler) return false;
    InterfacePtr<IinVORNImageSearchWidgetData> data(this, IID_IINVORNIMAGESEARCHWIDGETDATA);
    if (!DTP_ASSERT(data)) return false;
    const dtpObjectDetail image = data->getItemDetail(data->getSelectedIndex());
    dtpPlaceData* placeData = inVORNDragSourceSteps::placeDataOf(handler.get());
    if (!placeData) return false;

    getUIDBFacade().initPlaceData(*placeData);
    placeData->addAttribPlace(image.objectRef, dtpAttribID(), 2);
    placeData->assetSizeOption = kAssetSizeOption;
    placeData->assetSizeValue = kAssetSizeValue;
    return inVORNDragSourceSteps::closeDrag(controller, handler.get());
}

CREATE_PMINTERFACE(inVORNImageSearchWidgetDragDropSource, kinVORNImageSearchWidgetDragDropSourceImpl);
