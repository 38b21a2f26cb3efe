#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AnsiCodePage.h"
#include "AnsiPages.h"
#include "DoubleByteToUtf8.h"
#include "SingleByteToUtf8.h"
#include "Utf8.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

// The codecs' SSE2 loops against their byte-by-byte ones, which a machine
// without SSE2 runs: the same answer for every input. Inputs of ASCII runs
// and bytes beyond it at every place of the blocks, on either side of the
// sixteen- and 32-byte steps, and random bytes.
class CodecLoops : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ONDREL_SSE2) GTEST_SKIP() << "this build has no SSE2 loops";
    }

    static std::vector<std::string> Inputs() {
        std::vector<std::string> inputs;
        for (const std::size_t length : {0, 1, 15, 16, 17, 31, 32, 33, 47, 48, 64, 100})
            for (std::size_t at = 0; at <= length; ++at)
                for (const char high : {'\x80', '\xC3', '\xE9', '\xFF'}) {
                    std::string bytes(length, 'a');
                    if (at < length) bytes[at] = high;
                    if (at + 1 < length) bytes[at + 1] = '\xA4';
                    inputs.push_back(bytes);
                }
        std::mt19937 random(35);
        for (int n = 0; n < 200; ++n) {
            std::string bytes(random() % 300, '\0');
            // Mostly ASCII, as subtitles are, or any byte.
            const bool mostlyAscii = n % 2 == 0;
            for (char& c : bytes)
                c = static_cast<char>(mostlyAscii && random() % 8 != 0 ? 0x20 + random() % 0x5F
                                                                       : random() % 256);
            inputs.push_back(bytes);
        }
        return inputs;
    }
};

TEST_F(CodecLoops, FindAndCountAlike) {
    for (const std::string& bytes : Inputs()) {
        EXPECT_EQ(FirstNonAscii(bytes, CodecLoop::Sse2), FirstNonAscii(bytes, CodecLoop::Scalar))
            << test::HexDump(bytes);
        EXPECT_EQ(CountUtf8TrailBytes(bytes, CodecLoop::Sse2), CountUtf8TrailBytes(bytes, CodecLoop::Scalar))
            << test::HexDump(bytes);
        EXPECT_EQ(CountUtf8Sequences(bytes, CodecLoop::Sse2), CountUtf8Sequences(bytes, CodecLoop::Scalar))
            << test::HexDump(bytes);
    }
}

// Every page, its bytes transcoded to UTF-8 each way; the output buffer as
// large as Transcode asks for and no larger.
template <class Transcoder>
std::string Transcoded(Transcoder& transcoder, const std::string& bytes, CodecLoop loop) {
    const std::size_t room = Transcoder::TranscodeRoom(bytes.size());
    const auto out = std::make_unique<char[]>(room);
    const char* end = transcoder.Transcode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                           out.get(), loop);
    return {out.get(), static_cast<std::size_t>(end - out.get())};
}

TEST_F(CodecLoops, TranscodeEveryPageAlike) {
    const std::vector<std::string> inputs = Inputs();
    for (const ansi::PageSpec& page : ansi::AllPages()) {
        if (page.IsDoubleByte()) {
            DoubleByteToUtf8 transcoder(page.codePage);
            for (const std::string& bytes : inputs)
                ASSERT_EQ(Transcoded(transcoder, bytes, CodecLoop::Sse2),
                          Transcoded(transcoder, bytes, CodecLoop::Scalar))
                    << page.codePage << ": " << test::HexDump(bytes);
        } else {
            const SingleByteToUtf8 transcoder(*SingleByteTable(page.codePage));
            for (const std::string& bytes : inputs)
                ASSERT_EQ(Transcoded(transcoder, bytes, CodecLoop::Sse2),
                          Transcoded(transcoder, bytes, CodecLoop::Scalar))
                    << page.codePage << ": " << test::HexDump(bytes);
        }
    }
}

}  // namespace
}  // namespace ondrel
