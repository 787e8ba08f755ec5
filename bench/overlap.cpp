// How much of a short burst of work this machine's CPUs lose when one of them
// works alone, and when all of them work at the same moment. On a virtual
// machine whose CPUs share fewer physical cores, threads that work at once are
// stopped now and then by the host, unseen by the guest's own accounting, and
// every chain of hand-offs between the X server, the window manager and a
// program waits for them. The full-run benchmark prints this first, so that its
// schedule can be read against the machine it ran on. It measures nothing of
// the program.
//   brinell-bench-overlap [bursts]          (50 by default)
// Each thread spins for 10 ms per burst and counts as lost every stretch over
// 50 us between two readings of the monotonic clock; bursts are 100 ms apart.

#include <algorithm>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr Ms kBurst{10.0};
constexpr Ms kStopped{0.05};
constexpr auto kPause = std::chrono::milliseconds(100);

// The time one thread did not run during one burst of spinning.
double lostInBurst() {
    const auto start = Clock::now();
    auto last = start;
    Ms lost{0};
    while (true) {
        const auto now = Clock::now();
        if (now - last > kStopped) {
            lost += now - last;
        }
        last = now;
        if (now - start >= kBurst) {
            return lost.count();
        }
    }
}

// Lost ms of every burst of every thread, with `threads` spinning at once.
std::vector<double> measure(unsigned threads, int bursts) {
    std::vector<std::vector<double>> perThread(threads);
    std::barrier sync(static_cast<std::ptrdiff_t>(threads));
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int b = 0; b < bursts; ++b) {
                sync.arrive_and_wait();
                perThread[t].push_back(lostInBurst());
                if (t == 0) {
                    std::this_thread::sleep_for(kPause);
                }
                sync.arrive_and_wait();
            }
        });
    }
    workers.clear(); // joins
    std::vector<double> all;
    for (const auto& lost : perThread) {
        all.insert(all.end(), lost.begin(), lost.end());
    }
    std::ranges::sort(all);
    return all;
}

} // namespace

int main(int argc, char* argv[]) {
    const int bursts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const unsigned cpus = std::max(1U, std::thread::hardware_concurrency());
    for (unsigned threads : {1U, cpus}) {
        const std::vector<double> lost = measure(threads, bursts);
        std::printf("overlap: %u busy CPU%s lost a median %.1f ms and at most %.1f ms of each "
                    "%.0f ms burst (%d bursts)\n",
                    threads, threads == 1 ? "" : "s", lost[lost.size() / 2], lost.back(),
                    kBurst.count(), bursts);
        if (cpus == 1) {
            break;
        }
    }
    return 0;
}
