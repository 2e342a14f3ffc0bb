// The logic plug-in's progress bar over the host's: range 0 to 100, cancelled from the host's script.
#include "LogicTestSupport.h"

#include "inVORNPageFactory.h"
#include "inVORNProgressBar.h"

#include <memory>

namespace {

// Drives inVORNProgressBar through the generic dtpVORNProgressBar interface and reads back what
// the host recorded: first a bar cancelled on the way, then one pushed past its range, then one
// from the page factory.
TEST_F(LogicHost, TheProgressBarRunsFromZeroToAHundredAndStopsWhenCancelled) {
    app.ProgressBars().QueueCancelAt(60);
    std::unique_ptr<dtpVORNProgressBar> bar = std::make_unique<inVORNProgressBar>(u"Waiting for the server");
    int32_t reached = 0;
    // Cancellation is asked about before each step, so 0, 20, 40 and 60 are set and 80 is not.
    for (int32_t position = 0; position <= 100 && !bar->wasCancelled(); position += 20) {
        bar->setPosition(position);
        reached = position;
    }
    EXPECT_EQ(reached, 60);
    // The bar is destroyed before its record is read, because closed is expected only after that.
    bar.reset();
    const ProgressRecord& record = app.ProgressBars().Records().at(0);
    EXPECT_EQ(record.title, u"Waiting for the server");
    EXPECT_TRUE(record.cancelled);
    EXPECT_TRUE(record.closed);

    inVORNProgressBar uncancelled(u"Second");
    // Beyond the range: 250 reaches the host as 100.
    uncancelled.setPosition(250);
    EXPECT_FALSE(uncancelled.wasCancelled());
    EXPECT_EQ(app.ProgressBars().Records().at(1).positions.back(), 100);

    // Generic code gets the same bar from the page factory.
    std::unique_ptr<dtpVORNProgressBar> made = inVORNPageFactory().createProgressBar(u"Third");
    ASSERT_NE(made, nullptr);
    made->setPosition(30);
    made.reset();
    EXPECT_EQ(app.ProgressBars().Records().at(2).title, u"Third");
    EXPECT_EQ(app.ProgressBars().Records().at(2).positions.back(), 30);
    EXPECT_TRUE(app.ProgressBars().Records().at(2).closed);
}

}  // namespace
