#pragma once
// The workspace's named PDF export presets. Names compare by code unit.

#include "IPDFExportPrefs.h"
#include "PMString.h"

#include <optional>

class IPDFExportPresetList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPDFEXPORTPRESETLIST.value };
    virtual int32_t GetNumPresets() const = 0;
    virtual PMString GetNthPresetName(int32_t index) const = 0;
    // The settings of the preset of that name; none when the list has no such preset.
    virtual std::optional<PDFExportSettings> FindPreset(const PMString& name) const = 0;
    // Adds the preset, or replaces the settings of the one of that name.
    virtual void AddPreset(const PMString& name, const PDFExportSettings& settings) = 0;
};
