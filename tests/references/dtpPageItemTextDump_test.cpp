// The text frame in a document dump: static runs and references with their content written
// exactly, the link to the next frame, the overset rest after the last frame, and the anchored
// items handed to the dump writer.
#include "dtpDumpDocumentHandler.h"
#include "storyFakes.h"

#include <gtest/gtest.h>

using namespace story_test;

namespace {

struct RunFrame : StoryFrame<RunStory> {
    using StoryFrame::StoryFrame;
    // Lays an element over [start, end) of the story as it stands.
    void mark(const char16_t* tag, int32_t start, int32_t end) {
        dtpXMLElement element;
        element.fromString(tag);
        story->mark(element, start, end);
    }
};

// One anchored item at text index 7.
class AnchoredWalk : public dtpPageItemIterator {
public:
    bool hasNext() override { return !fDone && (fDone = true); }
    int32_t getAnchorIndex() override { return 7; }
    std::unique_ptr<dtpPageItem> getCurrentItem() override { return std::make_unique<dtpPageItem>(); }

private:
    bool fDone = false;
};

class AnchorFactory : public StoryFactory {
public:
    std::unique_ptr<dtpPageItemIterator> createChildIterator(const dtpPageItemIteratorOptions&, dtpPageItem&) override {
        return std::make_unique<AnchoredWalk>();
    }
};

// The verbatim text the frame wrote, and the names of the other elements after it.
std::pair<std::u16string, std::vector<std::u16string>> written(const dtpXMLElement& description) {
    std::pair<std::u16string, std::vector<std::u16string>> out;
    for (const dtpXMLElement& child : description.children) {
        if (dtpDumpDocumentHandler::isVerbatim(child))
            out.first += child.getAttribute(dtpDumpDocumentHandler::kVerbatim);
        else
            out.second.push_back(child.name + u"@" + child.getAttribute(u"AT"));
    }
    return out;
}

TEST(TextDump, RunsAndReferencesAreWrittenExactly) {
    AnchorFactory factory;
    docmodel_test::RecordingDump dump;
    // "Size <" and a literal tag, a reference over "M8 & M10" with a special character inside,
    // an empty reference, and text after it.
    RunFrame frame(u"Size <VORNREF A=\"x\" />M8 & M10\u0007bX");
    frame.mark(u"<VORNREF A=\"name\" PV=\"M8 &amp; M10\" />", 22, 32);
    frame.mark(u"<VORNREF A=\"note\" />", 34, 34);
    dtpXMLElement description;
    frame.item->writeXMLDescription(description);
    const auto [text, items] = written(description);
    EXPECT_EQ(text,
              u"<STATICTEXT>Size &lt;VORNREF A=&quot;x&quot; /&gt;</STATICTEXT>\n"
              u"<VORNREF A=\"name\" PV=\"M8 &amp; M10\" >M8 &amp; M10</VORNREF>\n"
              u"<VORNREF A=\"name\" PV=\"M8 &amp; M10\" >b</VORNREF>\n"
              u"<VORNREF A=\"note\" />\n"
              u"<STATICTEXT>X</STATICTEXT>\n");
    EXPECT_EQ(items, (std::vector<std::u16string>{u"ANCHORED@7"}));
}

TEST(TextDump, TheLastFrameWritesTheOversetRestAndAThreadedFrameItsLink) {
    StoryFactory factory;
    docmodel_test::RecordingDump dump;
    RunFrame frame(u"shown hidden");
    frame.story->frameEnd = 6;
    dtpXMLElement last;
    frame.item->writeXMLDescription(last);
    EXPECT_EQ(written(last).first, u"<STATICTEXT>shown </STATICTEXT>\n<OVERSET>\n<STATICTEXT>hidden</STATICTEXT>\n</OVERSET>\n");

    // Threaded on to frame 42: the rest belongs to that frame; the link only when the dump asks.
    frame.story->parts = {frame.item->getPageItemIDData(), dtpPageItemIDData(nullptr, 42)};
    dtpXMLElement threaded;
    frame.item->writeXMLDescription(threaded);
    EXPECT_EQ(written(threaded).first, u"<STATICTEXT>shown </STATICTEXT>\n");
    dump.links = true;
    dtpXMLElement linked;
    frame.item->writeXMLDescription(linked);
    EXPECT_EQ(written(linked).first, u"<LINK NEXT=\"42\" />\n<STATICTEXT>shown </STATICTEXT>\n");
}

TEST(TextDump, NothingIsWrittenWithoutADump) {
    StoryFactory factory;
    RunFrame frame(u"text");
    dtpXMLElement description;
    frame.item->writeXMLDescription(description);
    EXPECT_TRUE(description.children.empty());
}

}  // namespace
