// The latched one-shot event.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "toolkit/fire_event.h"

namespace toolkit {
namespace {

// Gives RemoveListener an object and method pair it can match. The log is only pointed to, so the
// string must outlive the listener.
struct Listener {
    std::string* log;
    char mark;
    void Run() { *log += mark; }
};

TEST(FireEvent, ListenersRunOnceInOrderAndLateOnesRunAtOnce) {
    std::string log;
    FireEvent e;
    e.AddListener([&] { log += 'A'; });
    e.AddListener([&] { log += 'B'; });
    EXPECT_FALSE(e.Invoked());
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(log, "AB");
    // A listener added after firing runs immediately and is not stored, so the count below stays
    // at 2.
    e.AddListener([&] { log += 'C'; });
    EXPECT_EQ(log, "ABC");
    e.Invoke();
    EXPECT_EQ(log, "ABC");
    EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST(FireEvent, ResetForgetsListenersAndFiresAgain) {
    std::string log;
    FireEvent e;
    e.AddListener([&] { log += 'A'; });
    e.Invoke();
    e.Reset();
    EXPECT_FALSE(e.Invoked());
    // Reset dropped the listener, so this call adds nothing to the log, yet it latches the event
    // again.
    e.Invoke();
    EXPECT_EQ(log, "A");
    EXPECT_TRUE(e.Invoked());
}

TEST(FireEvent, RemovingACallbackAddedTwiceRemovesOne) {
    std::string log;
    Listener l{&log, 'x'};
    FireEvent e;
    e.AddListener(&l, &Listener::Run);
    e.AddListener(&l, &Listener::Run);
    e.RemoveListener(&l, &Listener::Run);
    e.Invoke();
    EXPECT_EQ(log, "x");
}

TEST(FireEvent, AFailingListenerLeavesItUnfiredForALaterInvoke) {
    std::string log;
    bool fail = true;
    FireEvent e;
    e.AddListener([&] { log += 'A'; });
    e.AddListener([&] {
        if (fail) throw std::runtime_error("boom");
        log += 'B';
    });
    e.AddListener([&] { log += 'C'; });
    // The exception reaches the caller, C is not run and the event stays unfired. The later Invoke
    // starts again from the first listener, so A runs twice: "A" and then "ABC" make "AABC".
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_FALSE(e.Invoked());
    EXPECT_EQ(log, "A");
    fail = false;
    e.Invoke();
    EXPECT_EQ(log, "AABC");
}

}  // namespace
}  // namespace toolkit
