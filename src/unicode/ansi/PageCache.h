#pragma once

#include <array>
#include <memory>
#include <mutex>

#include "unicode/ansi/AnsiPages.h"

namespace ondrel::ansi {

// One value per page, built on first use by `build(page)`, then kept for
// the life of the program. Safe to call from several threads.
template <class T>
class PageCache {
public:
    template <class Build>
    const T& Get(const PageSpec& page, Build build) {
        const std::size_t index = static_cast<std::size_t>(&page - AllPages().data());
        std::call_once(once_[index], [&] { values_[index] = std::make_unique<T>(build(page)); });
        return *values_[index];
    }

private:
    std::array<std::once_flag, PageCount> once_;
    std::array<std::unique_ptr<T>, PageCount> values_;
};

}  // namespace ondrel::ansi
