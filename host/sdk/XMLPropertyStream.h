#pragma once
// IPMStream over the children of an XML element: the stand-in's own implementations write their
// properties into the document file this way, one element per value, so that the file is readable.

#include "IPMStream.h"

#include <pugixml.hpp>

class XMLPropertyStream final : public IPMStream {
public:
    // reading: consume the children of node in order; writing: append children to node.
    XMLPropertyStream(pugi::xml_node node, bool reading);

    bool IsReading() const override { return reading_; }
    bool Failed() const override { return failed_; }

    void XferBool(bool& value) override;
    void XferByte(uint8_t& value) override;
    void XferInt16(int16_t& value) override;
    void XferInt32(int32_t& value) override;
    void XferInt64(int64_t& value) override;
    void XferReal(double& value) override;
    void XferUID(UID& value) override;
    void XferWideString(std::u16string& value) override;

private:
    template <class T>
    void xferInteger(const char* kind, T& value);
    // The next child when it is of the kind; null (and failed) otherwise.
    pugi::xml_node next(const char* kind);
    pugi::xml_node node_;
    pugi::xml_node cursor_;
    bool reading_;
    bool started_ = false;
    bool failed_ = false;
};
