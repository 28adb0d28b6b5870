/*
 * Checks that RetiredCallbacks frees a retired callback only when it is not inside a call and a
 * later retire comes strictly after its grace. The rest are freed when the RetiredCallbacks itself
 * is destroyed. Probe counts its own destructions in a shared counter and reports a fixed inCall.
 */
#include "RetiredCallbacks.h"

#include <gtest/gtest.h>

namespace {

struct Probe : RetiredCallbacks::Retiree
{
    Probe(int &freed, bool calling) : freed_(freed), calling_(calling) {}
    ~Probe() override { ++freed_; }
    bool inCall() const override { return calling_; }
    int &freed_;
    bool calling_;
};

}

// A callback the client may still call is freed only once the grace has passed, and
// never while a call is inside it.
TEST(RetiredCallbacks, AreFreedOnlyAfterTheGraceAndNeverDuringACall)
{
    using namespace std::chrono_literals;
    const struct
    {
        const char *what;
        std::chrono::seconds secondRetiredAfter;
        bool firstInCall;
        int freed;
    } cases[] = {
        {"within the grace", 30s, false, 0},
        {"at the grace's end", RetiredCallbacks::Grace, false, 0},
        {"past the grace", RetiredCallbacks::Grace + 1s, false, 1},
        {"past the grace, still called", RetiredCallbacks::Grace + 1s, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int freed = 0;
        {
            RetiredCallbacks callbacks;
            const RetiredCallbacks::Clock::time_point start{};
            callbacks.retire(std::make_unique<Probe>(freed, c.firstInCall), start);
            // The second retire is what checks the first one; at exactly Grace the first is still
            // kept.
            callbacks.retire(std::make_unique<Probe>(freed, false), start + c.secondRetiredAfter);
            EXPECT_EQ(freed, c.freed);
            EXPECT_EQ(callbacks.kept(), 2u - std::size_t(c.freed));
        }
        EXPECT_EQ(freed, 2);
    }
}
