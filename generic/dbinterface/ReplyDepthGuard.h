#pragma once
// Holds every reply read on a gSOAP context to the context's depth limit (maxlevel).
// The engine checks that limit only where it recurses into a schema type; elements it does not
// know it skips in a loop, so a reply nested without end would otherwise be read in full and
// accepted. The guard counts the nesting of the bytes as they arrive (after de-chunking and
// inflating) and fails the read with SOAP_LEVEL as soon as the limit is passed.
//
//     ReplyDepthGuard::install(soap);   // once per context; later calls find it installed

#include <cstddef>

struct soap;

class ReplyDepthGuard {
public:
    // Installs the guard on the context unless it has it; false when gSOAP refused the plug-in.
    static bool install(struct soap* soap);

    // The nesting scanner, usable alone: feed the bytes of one document in pieces of any size.
    class Scanner {
    public:
        void reset();
        // False once an element opens deeper than maxDepth.
        bool feed(const char* data, size_t count, unsigned int maxDepth);
        unsigned int depth() const { return fDepth; }

    private:
        enum class State { kText, kOpen, kStartTag, kQuoted, kEndTag, kBang, kComment, kCData, kInstruction, kDeclaration };
        State fState = State::kText;
        unsigned int fDepth = 0;
        char fQuote = 0;
        char fLast = 0;        // last character of the current construct, to see "/>", "?>"
        char fBeforeLast = 0;  // the one before, to see "-->", "]]>"
        size_t fMatched = 0;   // characters of "--" or "[CDATA[" matched after "<!"
    };
};
