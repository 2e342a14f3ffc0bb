// Tests of the observer pattern, including changes during notification.
#include "Observer.h"
#include "Subject.h"
#include "dtpProcessFolderChange.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Records every update; an optional action runs inside update.
class Recorder : public Observer {
public:
    explicit Recorder(std::vector<std::pair<Recorder*, Subject*>>* journal = nullptr) : journal_(journal) {}
    void update(Subject* subject) override {
        seen.push_back(subject);
        if (journal_) journal_->emplace_back(this, subject);
        if (action) action(subject);
    }
    std::vector<Subject*> seen;
    std::function<void(Subject*)> action;

private:
    std::vector<std::pair<Recorder*, Subject*>>* journal_;
};

bool linked(const Observer& o, const Subject& s) {
    const bool forward = o.getSubjects().count(const_cast<Subject*>(&s)) == 1;
    const bool backward = s.getObservers().count(const_cast<Observer*>(&o)) == 1;
    EXPECT_EQ(forward, backward) << "the two sides disagree";
    return forward && backward;
}

}  // namespace

TEST(Observer, NotifiesEachAttachedObserverOnceWithItsSubject) {
    Subject quiet;
    quiet.notify();  // nobody to tell

    Subject first, second;
    Recorder a, b;
    a.attach(&first);
    a.attach(&first);  // idempotent
    a.attach(&second);
    b.attach(&second);
    a.attach(nullptr);
    EXPECT_EQ(first.getObservers().size(), 1u);
    EXPECT_EQ(a.getSubjects().size(), 2u);

    first.notify();
    second.notify();
    EXPECT_EQ(a.seen, (std::vector<Subject*>{&first, &second}));
    EXPECT_EQ(b.seen, (std::vector<Subject*>{&second}));

    b.detach(&first);  // not attached: nothing changes
    EXPECT_TRUE(linked(b, second));
    a.detach(&second);
    a.detach(&second);
    EXPECT_FALSE(linked(a, second));
    EXPECT_TRUE(linked(a, first));
    second.notify();
    EXPECT_EQ(a.seen.size(), 2u);
    EXPECT_EQ(b.seen.size(), 2u);
}

TEST(Observer, DestructionLeavesBothSides) {
    Subject first, second;
    Recorder survivor;
    survivor.attach(&first);
    {
        Recorder gone;
        gone.attach(&first);
        gone.attach(&second);
        EXPECT_EQ(first.getObservers().size(), 2u);
    }
    EXPECT_EQ(first.getObservers().size(), 1u);
    EXPECT_TRUE(second.getObservers().empty());
    first.notify();
    second.notify();
    EXPECT_EQ(survivor.seen.size(), 1u);

    // A subject that goes first detaches its observers, which then no longer point at it.
    auto subject = std::make_unique<Subject>();
    Recorder left;
    left.attach(subject.get());
    left.attach(&first);
    subject.reset();
    EXPECT_EQ(left.getSubjects(), (std::set<Subject*>{&first}));
}

TEST(Observer, DetachingDuringNotificationSkipsTheDetached) {
    // Observers are visited by address; which one detaches which is set up in both directions.
    std::vector<std::pair<Recorder*, Subject*>> journal;
    Subject subject;
    Recorder observers[3] = {Recorder(&journal), Recorder(&journal), Recorder(&journal)};
    for (Recorder& o : observers) o.attach(&subject);

    // The first visited detaches itself and the last one.
    observers[0].action = [&](Subject* s) {
        observers[0].detach(s);
        observers[2].detach(s);
    };
    subject.notify();
    EXPECT_EQ(journal, (std::vector<std::pair<Recorder*, Subject*>>{{&observers[0], &subject},
                                                                    {&observers[1], &subject}}));
    EXPECT_EQ(subject.getObservers(), (std::set<Observer*>{&observers[1]}));

    // One attached during a notification is told from the next one on.
    journal.clear();
    Recorder late(&journal);
    observers[1].action = [&](Subject* s) { late.attach(s); };
    subject.notify();
    subject.notify();
    EXPECT_EQ(late.seen.size(), 1u);
}

TEST(Observer, DestroyingAnObserverDuringNotificationIsSafe) {
    Subject subject;
    auto victim = std::make_unique<Recorder>();
    Recorder killer, bystander;
    for (Observer* o : std::initializer_list<Observer*>{victim.get(), &killer, &bystander}) o->attach(&subject);
    killer.action = [&](Subject*) { victim.reset(); };
    int victimCalls = 0;
    victim->action = [&](Subject*) { ++victimCalls; };
    // Whatever the address order, the victim is told only if it comes before the killer.
    subject.notify();
    EXPECT_LE(victimCalls, 1);
    EXPECT_EQ(killer.seen.size(), 1u);
    EXPECT_EQ(bystander.seen.size(), 1u);
    EXPECT_EQ(subject.getObservers().size(), 2u);
}

TEST(Observer, ProcessFolderChangeIsOneInstance) {
    dtpProcessFolderChange& change = dtpProcessFolderChange::instance();
    EXPECT_EQ(&change, &dtpProcessFolderChange::instance());
    Recorder watcher;
    Subject other;
    watcher.attach(&change);
    watcher.attach(&other);
    change.notify();
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen.front(), static_cast<Subject*>(&change));
    watcher.detach(&change);
}
