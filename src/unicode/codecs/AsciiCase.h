#pragma once

namespace ondrel {

// A-Z to a-z (and back), nothing else: what is compared this way (".srt",
// "/lang=", "overw", locale names) is ASCII, and no locale's rules may
// change how it matches: a Turkish locale lowers "I" to a dotless i.
template <typename Char>
constexpr Char AsciiLower(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

template <typename Char>
constexpr Char AsciiUpper(Char c) {
    return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}

}  // namespace ondrel
