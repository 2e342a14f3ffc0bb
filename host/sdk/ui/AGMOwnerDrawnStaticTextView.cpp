// Owner-drawn static texts: background, then text.
#include "AGMOwnerDrawnStaticTextView.h"

#include "HostSession.h"
#include "IAdornmentShape.h"
#include "IGraphicsPort.h"
#include "ITextControlData.h"
#include "InterfacePtr.h"

// Draws the derived view's background, then the control's translated text in black over it.
void AGMOwnerDrawnStaticTextView::Draw(IPMUnknown* viewPort, SysRgn updateRgn) {
    // Runs before gc exists, so an override gets the port in the parent's coordinates and needs
    // its own context.
    DrawBackgroundFill(viewPort, updateRgn);
    AGMGraphicsContextWith gc(viewPort, this, updateRgn);
    InterfacePtr<IGraphicsPort> port(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
    InterfacePtr<ITextControlData> text(this, IID_ITEXTCONTROLDATA);
    InterfacePtr<IFontMgr> fonts(GetExecutionContextSession(), IID_IFONTMGR);
    // Without these the background still stands, just without text.
    if (!port || !text || !fonts) return;
    port->setgray(0);
    port->selectfont(fonts->GetDefaultFontName(), kTextSize);
    port->show(2, kBaseline, text->GetString().Translated().GetText());
}
