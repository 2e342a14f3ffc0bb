// Drawing the plug-in's custom views share.
#include "inVORNViewDrawing.h"

#include "HostSession.h"
#include "IGraphicsPort.h"
#include "IImportProvider.h"
#include "IK2ServiceRegistry.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpVORNIconUtils.h"

namespace inVORNViewDrawing {

// Supplies the drawing steps that custom views combine: a colour from the session, a filled frame,
// a centred image and a fallback mark. The fallback picture goes through imageRecord and
// drawCentred, or through crossOut when the icon cannot be had. A separate search finds the import
// provider that can preview a stream.
RealAGMColor interfaceColour(int32_t index) {
    RealAGMColor colour;
    InterfacePtr<IInterfaceColors> iInterfaceColors(GetExecutionContextSession(), IID_IINTERFACECOLORS);
    if (DTP_ASSERT(iInterfaceColors)) iInterfaceColors->GetRealRGBForColor(index, colour);
    return colour;
}

void fill(IGraphicsPort* port, const PMRect& frame, const RealAGMColor& colour) {
    port->setrgbcolor(colour.red, colour.green, colour.blue);
    port->rectangle(frame);
    port->fill();
}

void drawCentred(IGraphicsPort* port, const PMRect& frame, const AGMImageRecord& record) {
    const double width = record.bounds.xMax - record.bounds.xMin, height = record.bounds.yMax - record.bounds.yMin;
    port->gsave();
    // The translation puts the image's middle on the frame's middle: a 40-wide image in a frame
    // from 0 to 100 starts at 30. A 140-wide one starts at -20 and overhangs both sides, as
    // nothing is scaled. The saved state keeps this shift from later drawing.
    port->translate((frame.left + frame.right) / 2 - width * 0.5, (frame.top + frame.bottom) / 2 - height * 0.5);
    port->image(&record);
    port->grestore();
}

void crossOut(IGraphicsPort* port, const PMRect& frame, const RealAGMColor& background) {
    fill(port, frame, background);
    port->setrgbcolor(1, 0, 0);
    port->setlinewidth(2);
    port->setlinecap(2);
    // The ends are set in by 2: in a frame 100 wide and 20 high at the origin the line runs from
    // (2, 18) to (98, 2).
    port->moveto(frame.left + 2, frame.bottom - 2);
    port->lineto(frame.right - 2, frame.top + 2);
    port->stroke();
}

bool drawNoImage(IGraphicsPort* port, const PMRect& frame, const RealAGMColor& background) {
    dtpVORNIconUtils::dtpVORNUIData* icon = nullptr;
    // The icon takes its background as integers, so each component is scaled by 255 and cut off:
    // 0.5 becomes 127.
    const dtpVORNIconUtils::dtpIconColour composedOn{uint16_t(background.red * 255), uint16_t(background.green * 255),
                                                     uint16_t(background.blue * 255)};
    if (!dtpVORNIconUtils::getNoImage(composedOn, icon) || !icon) {
        crossOut(port, frame, background);
        return false;
    }
    // The port copies the pixels; the icon cache keeps its own.
    drawCentred(port, frame, imageRecord(icon->getWidth(), icon->getHeight(), icon->getNormalPixels()));
    return true;
}

AGMImageRecord imageRecord(uint32_t width, uint32_t height, uint8_t* pixels) {
    AGMImageRecord record;
    record.bounds = {0, 0, int16_t(width), int16_t(height)};
    // The record only points at the caller's pixels, which must stay valid until it has been
    // drawn. Rows are packed without padding: a width of 10 gives 30 bytes a row.
    record.baseAddr = pixels;
    record.byteWidth = int32_t(width * 3);
    record.colorSpace = AGMImageRecord::kRGBColorSpace;
    record.bitsPerPixel = 24;
    return record;
}

InterfacePtr<IImportPreview> previewerFor(IPMStream* stream) {
    InterfacePtr<IK2ServiceRegistry> serviceRegistry(GetExecutionContextSession(), IID_IK2SERVICEREGISTRY);
    if (!DTP_ASSERT(serviceRegistry)) return InterfacePtr<IImportPreview>(nullptr);
    const int32_t providers = serviceRegistry->GetServiceProviderCount(kImportProviderService);
    for (int32_t i = 0; i < providers; ++i) {
        // The provider asked before may have read from the stream, so each one starts at the
        // beginning.
        stream->Rewind();
        InterfacePtr<IK2ServiceProvider> provider(serviceRegistry->QueryNthServiceProvider(kImportProviderService, i));
        InterfacePtr<IImportProvider> importer(provider, IID_IIMPORTPROVIDER);
        InterfacePtr<IImportPreview> previewer(provider, IID_IIMPORTPREVIEW);
        if (!importer || !previewer || importer->CanImportThisStream(stream) != IImportProvider::kFullImport) continue;
        // The check itself may have moved the stream, and the caller hands it to the previewer
        // from the start.
        stream->Rewind();
        return previewer;
    }
    return InterfacePtr<IImportPreview>(nullptr);
}

}  // namespace inVORNViewDrawing
