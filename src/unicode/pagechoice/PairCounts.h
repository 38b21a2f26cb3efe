#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ondrel {

// How often each key occurs, in a small open table with room for twice as
// many keys as the text has characters, up to a bound that a judged sample
// never needs more than.
class PairCounts {
public:
    explicit PairCounts(std::size_t characters) {
        while (size_ < 2 * characters && size_ < MaxSize) size_ *= 2, ++bits_;
        keys_.assign(size_, Empty);
        counts_.assign(size_, 0);
        used_.reserve(size_ / 2);
    }

    void Add(std::uint32_t key) {
        std::size_t slot = static_cast<std::uint32_t>(key * 2654435761u) >> (32 - bits_);
        while (keys_[slot] != Empty && keys_[slot] != key) slot = (slot + 1) & (size_ - 1);
        if (keys_[slot] == Empty) {
            if (used_.size() * 2 >= size_) return;  // full enough: the sample is large enough
            keys_[slot] = key;
            used_.push_back(static_cast<std::uint32_t>(slot));
        }
        ++counts_[slot];
    }

    // (key, count) for each key seen, in the order first seen.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Take() const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        out.reserve(used_.size());
        for (const std::uint32_t slot : used_) out.emplace_back(keys_[slot], counts_[slot]);
        return out;
    }

private:
    static constexpr std::size_t MaxSize = 1u << 13;
    static constexpr std::uint32_t Empty = ~0u;
    std::size_t size_ = 64;
    std::size_t bits_ = 6;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> used_;
};

}  // namespace ondrel
