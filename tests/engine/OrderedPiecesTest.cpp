#include "engine/analysis/OrderedPieces.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace tabrino;

namespace {

// Pieces take uneven time (some yield the processor many times) so that later pieces are often
// built before earlier ones; they must still come out in order, each once, and never more than
// `ahead` of them may wait built.
TEST(OrderedPieces, WritesEveryPieceOnceInOrderWithinTheLimit) {
    struct Case {
        int count, threads, ahead;
    } cases[] = {{0, 2, 4}, {1, 4, 4}, {7, 1, 1}, {200, 2, 8}, {200, 4, 4}, {500, 3, 2}};
    for (const Case& c : cases) {
        std::atomic<int> waiting{0}, mostWaiting{0};
        std::vector<int> written;
        BuildInOrder(
            c.count, c.threads, c.ahead,
            [&](int piece, std::string& text) {
                EXPECT_TRUE(text.empty());
                for (int i = 0; i < (piece * 7919) % 13 * 20; ++i)
                    std::this_thread::yield();
                text = std::to_string(piece);
                const int now = ++waiting;
                int most = mostWaiting.load();
                while (now > most && !mostWaiting.compare_exchange_weak(most, now))
                    continue;
            },
            [&](const std::string& text) {
                --waiting;
                written.push_back(std::stoi(text));
            });
        ASSERT_EQ(int(written.size()), c.count) << c.count << " " << c.threads;
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(written[size_t(i)], i) << c.count << " " << c.threads;
        EXPECT_LE(mostWaiting.load(), std::max(c.ahead, std::min(c.threads, c.count)));
    }
}

// A failing piece stops the work: what was written is a run of pieces from the first, none from
// the failing one on, and the failure reaches the caller.
TEST(OrderedPieces, AFailureStopsTheWorkAndReachesTheCaller) {
    for (const bool inWrite : {false, true}) {
        std::vector<int> written;
        EXPECT_THROW(BuildInOrder(
                         100, 3, 6,
                         [&](int piece, std::string& text) {
                             if (!inWrite && piece == 40) throw std::runtime_error("piece");
                             text = std::to_string(piece);
                         },
                         [&](const std::string& text) {
                             if (inWrite && text == "40") throw std::runtime_error("write");
                             written.push_back(std::stoi(text));
                         }),
                     std::runtime_error);
        ASSERT_LE(written.size(), 40u);
        for (size_t i = 0; i < written.size(); ++i)
            ASSERT_EQ(written[i], int(i));
    }
}

} // namespace
