#pragma once
// One asset of a server object, as the object retrieval client reports it: the asset object,
// the reference type through which it hangs on its owner, its file and its size.

#include "dtpAttribID.h"
#include "dtpVORNObjectRef.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class dtpAssetDetail {
public:
    // Second, minute, hour, day, month, year, then three fields that stay 0 (the order of the
    // standard library's broken-down time).
    using EditDate = std::array<int32_t, 9>;

    // Printable form, also the document cache's key of a downloaded asset: name, reference type,
    // asset object identifier and type, version, relative path, flag, text, width, height and
    // transformation, joined by ", ". Content, edit date and the rest of the identifier are left out.
    std::u16string toString() const;

    // Equal lengths and, pair by pair, the same reference type (full comparison), asset object,
    // name and relative path; content, version and sizes are not compared.
    static bool listsEqual(const std::vector<dtpAssetDetail>& a, const std::vector<dtpAssetDetail>& b);

    std::u16string name;
    dtpAttribID attribID;
    std::vector<uint8_t> content;
    dtpVORNObjectRef assetRef;
    std::u16string version;
    EditDate editDate{};
    std::u16string relativePath;
    bool flag = true;
    std::u16string text;
    double width = 0.0;
    double height = 0.0;
    std::u16string transformation;
};
