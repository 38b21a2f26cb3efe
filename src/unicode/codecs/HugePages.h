#pragma once

#include <cstddef>
#include <string>

namespace ondrel {

// Storage of large texts on huge pages, where the kernel allows them on
// request: they spare it most of its page faults.
inline constexpr std::size_t HugePage = std::size_t{2} << 20;
// Less than this is not worth them.
inline constexpr std::size_t HugePagesWorthFrom = 4 * HugePage;

// Sizes an empty text to `units` code units, ready to be filled.
void AllocateText(std::u16string& text, std::size_t units);

// Storage for `units` code units, not cleared, to be freed with std::free;
// large storage starts on a huge page. Throws std::bad_alloc.
char16_t* NewUnits(std::size_t units);

// Asks for huge pages over storage of a large text that is about to be filled.
void AdviseHugePages(char16_t* storage, std::size_t units);

// Maps the huge pages of a large range that a read is about to fill, before
// the read copies into it.
void PrefaultHugePages(char* begin, std::size_t bytes);

}  // namespace ondrel
