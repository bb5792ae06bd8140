/*
 * Checks how Event keeps, compares and runs its delegates. Handlers append to a trace owned by the
 * running test, so one comparison covers both who was called and in what order. The fixture points
 * a global at that trace, because listeners and free functions have no other way to reach it.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Set only while an EventTest exists; calling a handler outside one would use a null pointer.
std::vector<std::string>* g_trace = nullptr;

struct Listener
{
    std::string name;
    void OnValue(int v) { g_trace->push_back(name + std::to_string(v)); }
    void OnOther(int v) { g_trace->push_back(name + "other" + std::to_string(v)); }
};

void FreeHandler(int v)
{
    g_trace->push_back("free" + std::to_string(v));
}

class EventTest : public ::testing::Test
{
protected:
    EventTest() { g_trace = &trace; }
    ~EventTest() override { g_trace = nullptr; }
    std::vector<std::string> trace;
    Listener a{"a"};
    Listener b{"b"};
    Event<int> event;
};
} // namespace

TEST_F(EventTest, DoubleSubscriptionRunsTwiceAndRemovalTakesTheLastEqualOne)
{
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a1", "b1", "a1"}));
    trace.clear();
    // Takes the later of the two equal entries, leaving a, b. Removing the earlier one would give
    // b2 before a2.
    event.Remove(&a, &Listener::OnValue);
    event.Invoke(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a2", "b2"}));
}

TEST_F(EventTest, DelegatesDifferByObjectAndMethod)
{
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);
    event += Delegate<int>(&FreeHandler);
    // Neither a different object nor a different method matches.
    event.Remove(&b, &Listener::OnValue);
    // A newly built delegate matches the stored one, since equality rests on object and method and
    // not on identity.
    event -= Delegate<int>(&a, &Listener::OnOther);
    event.Invoke(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a3", "free3"}));
    event -= Delegate<int>(&FreeHandler);
    // The handler is already gone, so a second removal changes nothing and a's OnValue remains.
    event.Remove(&FreeHandler);
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, KeyedDelegatesCompareByKeyAndTag)
{
    int key = 0;
    event += Delegate<int>::Keyed(&key, 1, [&](int v) { trace.push_back("k1"); });
    event += Delegate<int>::Keyed(&key, 2, [&](int v) { trace.push_back("k2"); });
    // The empty lambda still matches: key and tag decide, and the callable is ignored.
    event -= Delegate<int>::Keyed(&key, 1, [](int) {});
    event.Invoke(0);
    EXPECT_EQ(trace, std::vector<std::string>{"k2"});
}

TEST_F(EventTest, HandlersChangingTheListAffectOnlyLaterRaises)
{
    // Removes itself and subscribes twice in the middle of a raise.
    struct SelfRemover
    {
        Event<int>* event;
        int calls = 0;
        void Handle(int)
        {
            ++calls;
            event->Remove(this, &SelfRemover::Handle);
            event->Add(this, &SelfRemover::Handle);
            event->Add(this, &SelfRemover::Handle);
        }
    } remover{&event};
    event.Add(&remover, &SelfRemover::Handle);
    event.Add(&b, &Listener::OnValue);
    event.Invoke(1);
    // The two new entries wait for the next raise, and b still gets its turn in this one.
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(trace, std::vector<std::string>{"b1"});
    event.RemoveAll(&remover);
    // RemoveAll drops both new entries at once, leaving b.
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, ReceiversStayWithTheEventTheySubscribedToWhenItIsCopied)
{
    event.Add(&a, &Listener::OnValue);
    Event<int> copy = event;
    copy.Invoke(1);
    EXPECT_TRUE(trace.empty());
    copy.Add(&b, &Listener::OnValue);
    // Assigning keeps the receivers of the one assigned to.
    event = copy;
    // a is known only to event and b only to copy, so neither copying nor assigning has carried a
    // receiver across.
    event.Invoke(2);
    copy.Invoke(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a2", "b3"}));
    trace.clear();
    // A move is the same event at a new address.
    Event<int> moved = std::move(event);
    moved.Invoke(4);
    EXPECT_EQ(trace, std::vector<std::string>{"a4"});
}
