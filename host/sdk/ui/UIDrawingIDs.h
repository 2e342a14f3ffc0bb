#pragma once
// The identifiers of drawing in the user interface: the graphics port of a drawing context, the
// session's interface colours, and the stand-in's viewport class (its own numbers in the block
// 0xf05d0-0xf05df of the user interface's range).

#include "HostTypes.h"

constexpr PMIID IID_IGRAPHICSPORT{0x1605};
constexpr PMIID IID_IINTERFACECOLORS{0x2203};

// What widgets draw into: carries the graphics port that records the drawing.
constexpr ClassID kViewPortBoss{0xf05d0};

constexpr ImplementationID kGraphicsPortImpl{0xf05d0};
constexpr ImplementationID kInterfaceColorsImpl{0xf05d1};

// Interface fonts and the raster setting of a port, which custom views measure and draw text with.
constexpr PMIID IID_IINTERFACEFONTS{0x154};
constexpr PMIID IID_IRASTERPORT{0x1606};
constexpr ImplementationID kInterfaceFontsImpl{0xf05dd};
constexpr ImplementationID kRasterPortImpl{0xf05de};
// The host's list of named colours (layers, notes, guides), on the utilities boss.
constexpr PMIID IID_IUICOLORLISTUTILS{90376};
constexpr ImplementationID kUIColorListUtilsImpl{0xf05d2};
