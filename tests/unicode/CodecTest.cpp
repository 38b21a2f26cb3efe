#include <gtest/gtest.h>

#include <memory>

#include "AnsiCodePage.h"
#include "Utf8.h"
#include "Utf8Shuffle.h"
#include "WholeText.h"
#include "modUnicode.h"
#include "support/CaseRows.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::DecodeRow;
using test::EncodeRow;
using test::Hex;
using test::RowName;

class DecodeTable : public ::testing::TestWithParam<DecodeRow> {};

TEST_P(DecodeTable, DecodesWholeBuffer) {
    EXPECT_EQ(BytesToText(GetParam().bytes, GetParam().codePage), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DecodeTable,
    ::testing::Values(
        DecodeRow{"UTF-16LE pairs, low byte first", Utf16LE, Hex("41 00 E4 00 3D D8 00 DE"),
                  u"A\u00E4\U0001F600"},
        DecodeRow{"UTF-16LE odd last byte dropped", Utf16LE, Hex("41 00 42"), u"A"},
        DecodeRow{"UTF-16BE pairs, high byte first", Utf16BE, Hex("00 41 00 E4"), u"A\u00E4"},
        DecodeRow{"UTF-16BE odd last byte -> U+FFFD", Utf16BE, Hex("00 41 42"), u"A\uFFFD"},
        DecodeRow{"UTF-32LE above BMP -> pair", Utf32LE, Hex("41 00 00 00 00 F6 01 00"), u"A\U0001F600"},
        DecodeRow{"UTF-32BE", Utf32BE, Hex("00 00 00 41 00 01 F6 00"), u"A\U0001F600"},
        DecodeRow{"UTF-32LE beyond U+10FFFF -> U+FFFD", Utf32LE, Hex("00 00 11 00"), u"\uFFFD"},
        DecodeRow{"UTF-32LE cut-off last character -> U+FFFD", Utf32LE, Hex("41 00 00 00 42 00"), u"A\uFFFD"},
        DecodeRow{"UTF-8 two, three and four bytes", Utf8, Hex("C3 A4 E2 82 AC F0 9F 98 80"),
                  u"\u00E4\u20AC\U0001F600"},
        DecodeRow{"UTF-8 lone continuation -> U+FFFD", Utf8, Hex("41 80 42"), u"A\uFFFDB"},
        DecodeRow{"UTF-8 cut-off sequence -> one U+FFFD", Utf8, Hex("E2 82 41"), u"\uFFFDA"},
        DecodeRow{"UTF-8 overlong C0 80 -> two U+FFFD", Utf8, Hex("C0 80"), u"\uFFFD\uFFFD"},
        DecodeRow{"UTF-8 F4 90 (beyond U+10FFFF)", Utf8, Hex("F4 90 80 80"), u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeRow{"UTF-8 lead at the very end", Utf8, Hex("41 F0 9F 98"), u"A\uFFFD"},
        DecodeRow{"UTF-8 NUL, CR, LF kept", Utf8, Hex("00 0D 0A 0D 41"), std::u16string(u"\0\r\n\rA", 5)},
        DecodeRow{"1252 through the table", 1252, Hex("80 E4 41"), u"\u20AC\u00E4A"},
        DecodeRow{"empty UTF-8", Utf8, "", u""}, DecodeRow{"empty UTF-32", Utf32BE, "", u""}),
    test::RowName);

// Sequences at every offset of a sixteen-byte block and across its end, as
// the block validators meet them: the decoder gives the same characters.
TEST(Utf8, SequencesAcrossEveryAlignment) {
    for (std::size_t pad = 0; pad < 17; ++pad) {
        const std::string bytes = std::string(pad, 'x') + Hex("F0 9F 98 80 C3 A4") + "tail-of-ascii";
        const std::u16string expected = std::u16string(pad, u'x') + u"\U0001F600\u00E4tail-of-ascii";
        EXPECT_EQ(BytesToText(bytes, Utf8), expected) << "pad " << pad;
    }
}

std::string EncodedWith(Utf8Encoder encoder, std::u16string_view text) {
    // Exactly the text's length, so that ASan sees any store past it.
    const auto buffer = std::make_unique<char[]>(Utf8Length(text));
    const char* end = EncodeUtf8With(encoder, text, buffer.get());
    return {buffer.get(), static_cast<std::size_t>(end - buffer.get())};
}

// Every way the encoder can take, each where this processor and build have it.
class Utf8Encoders : public ::testing::TestWithParam<Utf8Encoder> {
protected:
    void SetUp() override {
        if (!CanEncodeUtf8With(GetParam())) GTEST_SKIP() << "not on this processor or in this build";
    }
};

// The encoder takes sixteen units at a time and stores its runs of ASCII
// sixteen bytes wide: every unit beyond ASCII at every place of a block, a
// pair across the block's end, and an exact-size buffer (ASan watches it).
TEST_P(Utf8Encoders, EncodeAcrossEveryAlignment) {
    const std::u16string middle =
        std::u16string(u"\U0001F600\u00E4\u20AC") + char16_t{0xD800} + u"y" + char16_t{0xDC00};
    const std::string middleBytes = Hex("F0 9F 98 80 C3 A4 E2 82 AC EF BF BD 79 EF BF BD");
    // The same among CJK, where blocks are taken unit by unit.
    const std::u16string cjk(10, u'\u4E2D');
    std::string cjkBytes;
    for (int k = 0; k < 10; ++k) cjkBytes += Hex("E4 B8 AD");
    for (const auto& [before, beforeBytes] :
         {std::pair{std::u16string(), std::string()}, std::pair{cjk, cjkBytes}}) {
        for (std::size_t pad = 0; pad < 40; ++pad) {
            for (const std::size_t tail : {0, 5, 40}) {
                const std::u16string text =
                    std::u16string(pad, u'x') + before + middle + before + std::u16string(tail, u'z');
                const std::string expected =
                    std::string(pad, 'x') + beforeBytes + middleBytes + beforeBytes + std::string(tail, 'z');
                EXPECT_EQ(EncodedWith(GetParam(), text), expected)
                    << "pad " << pad << ", tail " << tail << (before.empty() ? "" : ", among CJK");
            }
        }
    }
}

// Eight units of one, two or three bytes each, in every order (3^8 of them),
// at both places in a block, with the first and last code point of each
// length: each must come out as the standard's bytes, which are written
// here by hand for each code point.
TEST_P(Utf8Encoders, EncodeEveryMixOfLengths) {
    struct Sample {
        char16_t unit;
        const char* bytes;
    };
    const Sample samples[3][2] = {{{u'\u0000', "00"}, {u'\u007F', "7F"}},
                                  {{u'\u0080', "C2 80"}, {u'\u07FF', "DF BF"}},
                                  {{u'\u0800', "E0 A0 80"}, {u'\uFFFF', "EF BF BF"}}};
    int failures = 0;
    for (int mix = 0; mix < 6561 && failures < 5; ++mix) {
        std::u16string units;
        std::string bytes;
        for (int k = 0, rest = mix; k < 8; ++k, rest /= 3) {
            const Sample& sample = samples[rest % 3][(mix + k) % 2];
            units += sample.unit;
            bytes += Hex(sample.bytes);
        }
        for (const std::size_t pad : {0, 8}) {
            const std::u16string text = std::u16string(pad, u'a') + units + std::u16string(40 - pad, u'b');
            const std::string expected = std::string(pad, 'a') + bytes + std::string(40 - pad, 'b');
            const std::string got = EncodedWith(GetParam(), text);
            if (got != expected) {
                ++failures;
                ADD_FAILURE() << "mix " << mix << " at unit " << pad << ": expected "
                              << test::HexDump(expected) << ", got " << test::HexDump(got);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, Utf8Encoders, ::testing::ValuesIn(AllUtf8Encoders), [](const auto& info) {
    switch (info.param) {
        case Utf8Encoder::Scalar:
            return std::string("Scalar");
        case Utf8Encoder::Sse2:
            return std::string("Sse2");
        case Utf8Encoder::Shuffled:
            return std::string("Shuffled");
    }
    return std::string();
});

class EncodeTable : public ::testing::TestWithParam<EncodeRow> {};

TEST_P(EncodeTable, Encodes) {
    EXPECT_EQ(TextToBytes(GetParam().text, GetParam().codePage), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EncodeTable,
    ::testing::Values(EncodeRow{"UTF-8 of BMP and astral", Utf8, u"A\u00E4\u20AC\U0001F600",
                                Hex("41 C3 A4 E2 82 AC F0 9F 98 80")},
                      EncodeRow{"UTF-8 NUL kept", Utf8, std::u16string(u"\0A", 2), Hex("00 41")},
                      EncodeRow{"UTF-16LE", Utf16LE, u"A\u00E4", Hex("41 00 E4 00")},
                      EncodeRow{"UTF-16BE", Utf16BE, u"A\u00E4", Hex("00 41 00 E4")},
                      EncodeRow{"UTF-32LE pair joined", Utf32LE, u"\U0001F600", Hex("00 F6 01 00")},
                      EncodeRow{"UTF-32BE", Utf32BE, u"A", Hex("00 00 00 41")},
                      EncodeRow{"empty text, no bytes", Utf8, u"", ""}),
    test::RowName);

// Every way a surrogate meets the codec, in one table. UTF-16 keeps an
// unpaired one as it is; UTF-32 reads one as U+FFFD, UTF-8 each of its
// bytes; written as UTF-8 an unpaired one becomes U+FFFD; the ANSI pages
// write one '?' per half of a pair, as Windows does; and the UTF-8 test of
// a file lets an encoded one pass, as it lets any well-shaped sequence.
enum class Through { Decoding, Encoding, AnsiEncoding, Utf8Detection };

struct SurrogateRow {
    const char* name;
    Through through;
    CodePage codePage;
    std::string bytes;
    std::u16string text;  // unused for detection
};

void PrintTo(const SurrogateRow& row, std::ostream* os) {
    *os << row.name;
}

class Surrogates : public ::testing::TestWithParam<SurrogateRow> {};

TEST_P(Surrogates, AreHandled) {
    const SurrogateRow& row = GetParam();
    switch (row.through) {
        case Through::Decoding:
            EXPECT_EQ(BytesToText(row.bytes, row.codePage), row.text);
            break;
        case Through::Encoding:
            EXPECT_EQ(TextToBytes(row.text, row.codePage), row.bytes);
            break;
        case Through::AnsiEncoding:
            EXPECT_EQ(EncodeAnsi(row.text, row.codePage), row.bytes);
            break;
        case Through::Utf8Detection:
            EXPECT_EQ(TestUtf8Window(row.bytes), Utf8Verdict::Utf8);
            EXPECT_TRUE(LooksLikeUTF8(row.bytes));
            break;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, Surrogates,
    ::testing::Values(
        SurrogateRow{"UTF-16LE unpaired surrogate kept", Through::Decoding, Utf16LE, Hex("00 D8 41 00"), std::u16string{0xD800, u'A'}},
        SurrogateRow{"UTF-32LE surrogate -> U+FFFD", Through::Decoding, Utf32LE, Hex("00 D8 00 00 41 00 00 00"), u"\uFFFDA"},
        SurrogateRow{"UTF-8 encoded surrogate -> three U+FFFD", Through::Decoding, Utf8, Hex("ED A0 80"), u"\uFFFD\uFFFD\uFFFD"},
        SurrogateRow{"UTF-8 unpaired high surrogate -> EF BF BD", Through::Encoding, Utf8, Hex("EF BF BD 41"), std::u16string{0xD800, u'A'}},
        SurrogateRow{"UTF-8 unpaired low surrogate at end", Through::Encoding, Utf8, Hex("41 EF BF BD"), std::u16string{u'A', 0xDC00}},
        SurrogateRow{"surrogate pair -> one '?' per half", Through::AnsiEncoding, 1252, "??", u"\U0001F600"},
        SurrogateRow{"encoded surrogate ED A0 80 passes", Through::Utf8Detection, Utf8, Hex("ED A0 80"), u""}),
    test::RowName);
// clang-format on

TEST(Codec, UnicodeEncodingsRoundTrip) {
    const std::u16string text = u"1\r\n00:00:01,000 --> 00:00:02,000\r\nGr\u00FC\u00DFe \u20AC \U0001F3AC\n";
    for (CodePage cp : {Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE})
        EXPECT_EQ(BytesToText(TextToBytes(text, cp), cp), text) << cp;
}

}  // namespace
}  // namespace ondrel
