#pragma once
// The host's chooser of a document file to open, answered like the other choosers from the UI's
// chooser queue and recorded with the kind "document". Whether the chosen file holds a document is
// found out by opening it.

#include "SDKChooser.h"

class SDKFileDocumentChooser : public SDKChooser {
public:
    SDKFileDocumentChooser() : SDKChooser("document") {}
    void ShowDialog() { Answer(); }
};
