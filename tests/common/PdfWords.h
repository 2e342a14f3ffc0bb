#pragma once
// The words of a PDF with their boxes, as poppler's `pdftotext -bbox-layout` reads them, and the check
// that every word lies on its page and inside one of the frames drawn there: tests read exported
// PDFs with a reader of their own, not with the code that wrote them.
//
//   const PdfWords pdf = ReadPdfWords(path);
//   ASSERT_TRUE(pdf.read) << pdf.output;
//   PdfFrames frames{{1, {{36, 36, 300, 400}}}};                  // page 1's frame boxes, in points
//   EXPECT_THAT(WordsOutside(pdf, frames), testing::IsEmpty());  // each: page, word and its box
//   EXPECT_EQ(pdf.Text().find("Check the prices"), std::string::npos);

#include "ProgramRun.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// A box in points from the page's top left corner, y downwards.
struct PdfBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    // Whether the other box lies inside this one, give or take the tolerance on each side.
    bool Holds(const PdfBox& other, double tolerance) const {
        return other.left >= left - tolerance && other.right <= right + tolerance && other.top >= top - tolerance &&
               other.bottom <= bottom + tolerance;
    }
};

struct PdfWord {
    int page = 0;  // from 1
    PdfBox box;
    std::string text;  // UTF-8, XML entities as pdftotext writes them (&amp; ...)
};

struct PdfWords {
    bool read = false;             // pdftotext read the file
    std::vector<PdfBox> pages;     // each page's box (0, 0, width, height)
    std::vector<PdfWord> words;    // in reading order, page by page
    std::string output;            // what pdftotext wrote, for failure messages
    // All words joined by single spaces.
    std::string Text() const {
        std::string text;
        for (const PdfWord& word : words) text += (text.empty() ? "" : " ") + word.text;
        return text;
    }
};

// The frame boxes drawn on each page (page number from 1).
using PdfFrames = std::map<int, std::vector<PdfBox>>;

// How far a word's box may stand out of its frame: the reader's rounding and the fonts' ascent
// and descent as the PDF states them.
constexpr double kPdfWordTolerance = 1.0;

namespace pdfwords_detail {
// The number in attribute `name` of the tag that starts at `at`; 0 when it has none.
inline double attribute(const std::string& xml, size_t at, const char* name) {
    const size_t end = xml.find('>', at);
    const std::string key = std::string(" ") + name + "=\"";
    const size_t found = xml.find(key, at);
    return found == std::string::npos || found > end ? 0 : std::strtod(xml.c_str() + found + key.size(), nullptr);
}
}  // namespace pdfwords_detail

inline PdfWords ReadPdfWords(const std::string& path) {
    PdfWords pdf;
    const ProgramOutcome run = RunProgram("pdftotext -bbox-layout '" + path + "' -");
    pdf.output = run.output;
    pdf.read = run.status == 0;
    const std::string& xml = run.output;
    using pdfwords_detail::attribute;
    for (size_t at = xml.find("<page "); pdf.read && at != std::string::npos;) {
        pdf.pages.push_back({0, 0, attribute(xml, at, "width"), attribute(xml, at, "height")});
        const size_t next = xml.find("<page ", at + 1);
        for (size_t word = xml.find("<word ", at); word != std::string::npos && word < next; word = xml.find("<word ", word + 1)) {
            PdfWord w;
            w.page = static_cast<int>(pdf.pages.size());
            w.box = {attribute(xml, word, "xMin"), attribute(xml, word, "yMin"), attribute(xml, word, "xMax"),
                     attribute(xml, word, "yMax")};
            const size_t textStart = xml.find('>', word) + 1;
            w.text = xml.substr(textStart, xml.find("</word>", textStart) - textStart);
            pdf.words.push_back(std::move(w));
        }
        at = next;
    }
    return pdf;
}

// The words that stand off their page or outside every frame box of their page, each as
// "page N: word [left top right bottom]"; empty when every word is where it belongs.
inline std::vector<std::string> WordsOutside(const PdfWords& pdf, const PdfFrames& frames,
                                             double tolerance = kPdfWordTolerance) {
    std::vector<std::string> outside;
    for (const PdfWord& word : pdf.words) {
        const bool onPage = word.page >= 1 && static_cast<size_t>(word.page) <= pdf.pages.size() &&
                            pdf.pages[static_cast<size_t>(word.page - 1)].Holds(word.box, tolerance);
        bool inFrame = false;
        if (auto found = frames.find(word.page); found != frames.end())
            for (const PdfBox& frame : found->second) inFrame = inFrame || frame.Holds(word.box, tolerance);
        if (onPage && inFrame) continue;
        outside.push_back("page " + std::to_string(word.page) + ": " + word.text + " [" + std::to_string(word.box.left) +
                          " " + std::to_string(word.box.top) + " " + std::to_string(word.box.right) + " " +
                          std::to_string(word.box.bottom) + "]" + (onPage ? "" : " off the page"));
    }
    return outside;
}
