#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ondrel {

// How often each pair of a sample's bytes (or 256, a word's edge) occurs:
// counted in a dense square of the bytes the sample holds, which every
// single-byte page's reading of it shares, so that a count is one store.
class PairCounts {
public:
    // `dense` numbers the bytes the sample holds from 0, and the edge as
    // `distinct`: the square has room for every pair of them.
    PairCounts(const std::array<std::uint16_t, 257>& dense, std::size_t distinct)
        : dense_(dense), side_(distinct + 1), counts_(side_ * side_, 0) {
        seen_.reserve(std::min<std::size_t>(counts_.size(), 1024));
    }

    void Add(std::uint32_t before, std::uint32_t after) {
        std::uint16_t& count = counts_[dense_[before] * side_ + dense_[after]];
        if (count++ == 0) seen_.push_back(before << 9 | after);
    }

    // (before << 9 | after, count) for each pair seen, in the order first seen.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Take() const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        out.reserve(seen_.size());
        for (const std::uint32_t key : seen_)
            out.emplace_back(key, counts_[dense_[key >> 9] * side_ + dense_[key & 0x1FF]]);
        return out;
    }

private:
    const std::array<std::uint16_t, 257>& dense_;
    std::size_t side_;
    std::vector<std::uint16_t> counts_;  // a sample of at most 65535 letters
    std::vector<std::uint32_t> seen_;
};

}  // namespace ondrel
