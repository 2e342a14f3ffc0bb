#pragma once
// What the SOAP tests share: fixture files beside them, the owner of their SOAP contexts, an
// input handed to a context in pieces and the text a message of one element carries.

#include "SoapContext.h"
#include "vornSoap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

// The whole content of a fixture file beside the tests ("requests/getList.xml"); empty when missing.
inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(VORN_TEST_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The input of a read, handed out at most `piece` bytes at a time: set a context's user to it and
// its frecv to receivePiece.
struct PieceInput {
    std::string bytes;
    size_t piece;
    size_t at = 0;
};

inline size_t receivePiece(struct soap* soap, char* buffer, size_t size) {
    auto& input = *static_cast<PieceInput*>(soap->user);
    const size_t n = std::min({size, input.piece, input.bytes.size() - input.at});
    std::memcpy(buffer, input.bytes.data() + input.at, n);
    input.at += n;
    return n;
}

// The message a fresh context sends when `write` writes one element into it.
template <typename Write>
std::string writtenMessage(Write write) {
    SoapContext context;
    std::ostringstream out;
    context->os = &out;
    EXPECT_EQ(soap_begin_send(context.get()), SOAP_OK);
    EXPECT_EQ(write(context.get()), SOAP_OK);
    EXPECT_EQ(soap_end_send(context.get()), SOAP_OK);
    return out.str();
}
