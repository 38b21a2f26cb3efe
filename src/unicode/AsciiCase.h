#pragma once

namespace ondrel {

// A-Z to a-z, nothing else: what is compared this way (".srt", "/lang=",
// "overw") is ASCII, and no locale's rules may change how it matches.
template <typename Char>
constexpr Char AsciiLower(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

}  // namespace ondrel
