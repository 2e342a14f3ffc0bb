#pragma once
// The folders the host program hands to the plug-ins of a run through the environment.

// Names the documents folder of a run (vornhost --documents DIR); unset, the plug-ins choose one.
inline constexpr const char* kHostDocumentsFolderVariable = "VORN_DOCUMENTS_FOLDER";
