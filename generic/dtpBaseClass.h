#pragma once
// The empty root of the generic object classes (document, page items, helpers, write-back
// records): a virtual destructor only, so that they can be deleted through a common base.

class dtpBaseClass {
public:
    virtual ~dtpBaseClass() = default;
};
