/*
 * Pins down how BackgroundWork counts its tokens: Begin hands one out, copies share it, and
 * WaitIdle reports true once the last copy of each is dropped. The cases go from a plain wait,
 * through one that gives up and later recovers, to a token that is dropped after its
 * BackgroundWork has gone.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/time/BackgroundWork.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

TEST(BackgroundWork, AWaitEndsWhenTheLastTokenOfTheWorkIsDropped) {
    BackgroundWork work;
    EXPECT_TRUE(work.WaitIdle(std::chrono::milliseconds(0))) << "nothing in flight";
    BackgroundWork::Token a = work.Begin(), b = work.Begin();
    BackgroundWork::Token copy = a;
    EXPECT_EQ(work.InFlight(), 2u);
    a.reset();
    EXPECT_EQ(work.InFlight(), 2u) << "a copy still holds it";
    copy.reset();
    EXPECT_EQ(work.InFlight(), 1u);
    // The token is moved into the thread, so the wait can end only through the worker's reset.
    std::thread worker([b = std::move(b)]() mutable { b.reset(); });
    EXPECT_TRUE(work.WaitIdle(std::chrono::seconds(30)));
    worker.join();
    EXPECT_EQ(work.InFlight(), 0u);
}

TEST(BackgroundWork, WorkThatNeverEndsCostsOneWaitAndOneLine) {
    LogCapture log;
    BackgroundWork work;
    BackgroundWork::Token stuck = work.Begin();
    EXPECT_FALSE(work.WaitIdle(std::chrono::milliseconds(1)));
    // The timeout just before must be remembered, or the test would hang here for an hour.
    EXPECT_FALSE(work.WaitIdle(std::chrono::hours(1))) << "returns at once once given up";
    EXPECT_EQ(log.Count("Background work still running"), 1);
    stuck.reset();
    EXPECT_TRUE(work.WaitIdle(std::chrono::milliseconds(0)));
    // New work is waited for again.
    BackgroundWork::Token next = work.Begin();
    std::thread worker([next = std::move(next)]() mutable { next.reset(); });
    EXPECT_TRUE(work.WaitIdle(std::chrono::seconds(30)));
    worker.join();
}

TEST(BackgroundWork, ATokenMayOutliveIt) {
    BackgroundWork::Token late;
    {
        BackgroundWork work;
        late = work.Begin();
    }
    late.reset();  // no use after free (checked under the sanitizers)
}

}  // namespace
