#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "Utf8.h"
#include "Utf8Blocks.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::HexDump;

// The other validators, each held to the scalar one, byte by byte; those
// that this processor or build lacks are skipped (--gtest_filter=*/Avx2
// picks one).
class Utf8Validators : public ::testing::TestWithParam<Utf8Validator> {
protected:
    void SetUp() override {
        if (!CanValidateUtf8With(GetParam())) GTEST_SKIP() << "this processor or build lacks it";
    }

    // The length the scalar validator gives, and the one under test.
    static std::pair<std::size_t, std::size_t> Both(std::string_view bytes) {
        return {WellFormedUtf8PrefixWith(Utf8Validator::Scalar, bytes),
                WellFormedUtf8PrefixWith(GetParam(), bytes)};
    }
};

std::string Show(std::string_view bytes, std::size_t offset) {
    return "at offset " + std::to_string(offset) + " of " + std::to_string(bytes.size()) + ": " +
           HexDump(std::string(bytes.substr(offset, 6)));
}

// How many bytes the lead's pattern of bits asks for: every byte that looks
// like a lead gets its trail bytes, well-formed or not.
std::size_t PatternLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

constexpr std::size_t Block = Utf8CheckBlock;

// Every first and second byte, with the trail bytes that would make a whole
// sequence of them, at every place of a block, across its end and in the
// next block; followed by ASCII to the next block's end, and cut off by the
// end right after the pair.
TEST_P(Utf8Validators, EveryPairAtEveryOffset) {
    std::string buffer(3 * Block, 'a');
    int failures = 0;
    for (std::size_t offset = 0; offset < Block + 4 && failures < 5; ++offset) {
        for (unsigned first = 0; first < 0x100; ++first) {
            const std::size_t length = PatternLength(static_cast<unsigned char>(first));
            for (std::size_t k = 2; k < length; ++k) buffer[offset + k] = static_cast<char>(0x80);
            buffer[offset] = static_cast<char>(first);
            for (unsigned second = 0; second < 0x100; ++second) {
                buffer[offset + 1] = static_cast<char>(second);
                for (const std::size_t size : {buffer.size(), offset + 2}) {
                    const std::string_view bytes(buffer.data(), size);
                    const auto [expected, got] = Both(bytes);
                    if (got != expected) {
                        ++failures;
                        ADD_FAILURE() << Show(bytes, offset) << ": " << got << ", not " << expected;
                    }
                }
            }
            for (std::size_t k = 0; k < 4; ++k) buffer[offset + k] = 'a';
        }
    }
}

// The third and fourth bytes, which the pair rules do not see: each of a
// few of every kind after every lead, inside a block and cut by its end at
// each place.
TEST_P(Utf8Validators, LaterBytesAcrossTheBlockEnd) {
    const unsigned char kinds[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                   0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    std::string buffer(3 * Block, 'a');
    int failures = 0;
    for (const std::size_t offset : {std::size_t{0}, Block - 3, Block - 2, Block - 1, Block}) {
        for (unsigned first = 0xC0; first < 0x100 && failures < 5; ++first) {
            buffer[offset] = static_cast<char>(first);
            for (const unsigned char second : kinds) {
                buffer[offset + 1] = static_cast<char>(second);
                for (const unsigned char third : kinds) {
                    buffer[offset + 2] = static_cast<char>(third);
                    for (const unsigned char fourth : kinds) {
                        buffer[offset + 3] = static_cast<char>(fourth);
                        const auto [expected, got] = Both(buffer);
                        if (got != expected) {
                            ++failures;
                            ADD_FAILURE() << Show(buffer, offset) << ": " << got << ", not " << expected;
                        }
                    }
                }
            }
        }
        for (std::size_t k = 0; k < 4; ++k) buffer[offset + k] = 'a';
    }
}

// Text of all lengths of sequence, with runs of ASCII longer than a block,
// and one fault put at each place in turn: a byte changed, or the text cut
// there.
TEST_P(Utf8Validators, OneFaultAnywhereInLongText) {
    const std::string_view pieces[] = {"Grüß Gott",
                                       " – ",
                                       "Привет",
                                       "こんにちは",
                                       "\xF0\x9F\x98\x80",
                                       std::string_view("\x00\x7F", 2),
                                       "€",
                                       "\xF4\x8F\xBF\xBF"};
    const std::string ascii(Block + 7, 'x');
    std::mt19937 random(32);
    std::string text;
    while (text.size() < 20 * Block) {
        text += pieces[random() % std::size(pieces)];
        if (random() % 5 == 0) text += ascii;
    }
    const auto [whole, wholeGot] = Both(text);
    ASSERT_EQ(whole, text.size());
    ASSERT_EQ(wholeGot, text.size());
    int failures = 0;
    for (std::size_t at = 0; at < text.size() && failures < 5; ++at) {
        const char kept = text[at];
        for (const unsigned char fault : {0x80, 0xBF, 0xC2, 0xE0, 0xED, 0xF0, 0xF4, 0xFF, 0x41}) {
            text[at] = static_cast<char>(fault);
            const auto [expected, got] = Both(text);
            if (got != expected) {
                ++failures;
                ADD_FAILURE() << Show(text, at) << ": " << got << ", not " << expected;
            }
        }
        text[at] = kept;
        const std::string_view cut(text.data(), at);
        const auto [expected, got] = Both(cut);
        if (got != expected) {
            ++failures;
            ADD_FAILURE() << "cut at " << at << ": " << got << ", not " << expected;
        }
    }
}

const char* NameOf(Utf8Validator validator) {
    switch (validator) {
        case Utf8Validator::Scalar:
            return "Scalar";
        case Utf8Validator::Sse2:
            return "Sse2";
        case Utf8Validator::Ssse3:
            return "Ssse3";
        case Utf8Validator::Avx2:
            return "Avx2";
    }
    return "";
}

std::string ValidatorName(const ::testing::TestParamInfo<Utf8Validator>& info) {
    return NameOf(info.param);
}

INSTANTIATE_TEST_SUITE_P(Ways, Utf8Validators,
                         ::testing::Values(Utf8Validator::Sse2, Utf8Validator::Ssse3, Utf8Validator::Avx2),
                         ValidatorName);

}  // namespace

void PrintTo(Utf8Validator validator, std::ostream* out) {
    *out << NameOf(validator);
}

}  // namespace ondrel
