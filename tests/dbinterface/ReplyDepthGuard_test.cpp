// Tests of the reply nesting scanner: what opens and closes a level, fed whole and byte by byte.
#include "ReplyDepthGuard.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The depth after the text, or -1 when it passed maxDepth; fed in pieces of `piece` bytes.
int depthAfter(const std::string& text, unsigned int maxDepth, size_t piece) {
    ReplyDepthGuard::Scanner scanner;
    for (size_t at = 0; at < text.size(); at += piece)
        if (!scanner.feed(text.data() + at, std::min(piece, text.size() - at), maxDepth)) return -1;
    return static_cast<int>(scanner.depth());
}
}  // namespace

TEST(ReplyDepthGuard, CountsOnlyRealElements) {
    const struct {
        const char* text;
        int depth;
    } cases[] = {
        {"<?xml version=\"1.0\"?><a><b>", 2},
        {"<a><b/><c x='1'/></a>", 0},
        {"<a x=\"/\">", 1},                              // a slash in a value does not close
        {"<a x=\"<b>\" y='>'>", 1},                      // markup in values is text
        {"<a x=\"it's\" y='say \"/\"'/><b>", 1},         // a value ends at its own quote
        {"<a><!-- <b><c><d> --></a><e>", 1},             // comments hide markup, "--" inside too
        {"<a><![CDATA[<b><c>]]]></a><e>", 1},            // so do CDATA sections, "]]]>" ends one
        {"<!DOCTYPE a><a>", 1},
        {"<a><?pi <b> ?></a>", 0},
        {"</a></b><a>", 1},                              // closing more than opened stays at 0
        {"<a>x > y</a>", 0},
    };
    for (const auto& c : cases) {
        for (size_t piece : {size_t{1}, size_t{3}, size_t{4096}}) {
            SCOPED_TRACE(std::string(c.text) + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(depthAfter(c.text, 10, piece), c.depth);
        }
    }
}

TEST(ReplyDepthGuard, FailsWhenAnElementOpensPastTheLimit) {
    std::string text;
    for (int i = 0; i < 5; ++i) text += "<e>";
    EXPECT_EQ(depthAfter(text, 5, 2), 5);
    EXPECT_EQ(depthAfter(text + "<e/>", 5, 2), 5);
    EXPECT_EQ(depthAfter(text + "<e>", 5, 2), -1);
    ReplyDepthGuard::Scanner scanner;
    EXPECT_FALSE(scanner.feed((text + "<e>").data(), text.size() + 3, 5));
    scanner.reset();
    EXPECT_TRUE(scanner.feed("<e>", 3, 5));
    EXPECT_EQ(scanner.depth(), 1u);
}
