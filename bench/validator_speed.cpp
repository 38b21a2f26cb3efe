// The UTF-8 validators' speed on a file in memory, beside memchr over the
// same bytes (a byte that is not there: one pass at the speed the machine
// reads), so that a validator shows how far it is from what the memory
// allows. Prints GB/s, the median of the rounds.
//
//   validator_speed FILE [rounds]   (default 21)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Utf8.h"
#include "Utf8Blocks.h"

namespace {

template <typename Run>
double MedianSeconds(int rounds, Run run) {
    std::vector<double> seconds;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        run();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: validator_speed FILE [rounds]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        std::fprintf(stderr, "validator_speed: nothing read from %s\n", argv[1]);
        return 1;
    }
    const double gigabytes = static_cast<double>(bytes.size()) / 1e9;
    // Kept, so that the compiler cannot drop the runs.
    volatile std::size_t sink = 0;

    const double scan = MedianSeconds(
        rounds, [&] { sink = sink + (std::memchr(bytes.data(), '\x01', bytes.size()) == nullptr ? 1 : 0); });
    std::printf("%-8s %8.2f GB/s\n", "memchr", gigabytes / scan);
    const char* names[] = {"scalar", "sse2", "ssse3", "avx2"};
    for (const ondrel::Utf8Validator validator : ondrel::AllUtf8Validators) {
        const char* name = names[static_cast<int>(validator)];
        if (!ondrel::CanValidateUtf8With(validator)) {
            std::printf("%-8s not on this processor or build\n", name);
            continue;
        }
        std::size_t prefix = 0;
        const double seconds = MedianSeconds(rounds, [&] {
            prefix = ondrel::WellFormedUtf8PrefixWith(validator, bytes);
            sink = sink + prefix;
        });
        std::printf("%-8s %8.2f GB/s  (%.1f ms, well-formed for %zu of %zu bytes)\n", name,
                    gigabytes / seconds, seconds * 1e3, prefix, bytes.size());
    }
    return 0;
}
