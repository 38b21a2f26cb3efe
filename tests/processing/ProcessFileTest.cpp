/*
 * Runs ProcessFile on real files in a temporary folder and checks what it leaves behind: the bytes
 * in the folder, the display's texts and symbol, and the flags in the Outcome. Table rows cover
 * the conversions and the forming of output names, while single tests cover call order, refused
 * names, and failed reads and writes. Display, outcome and folder belong to the fixture, so a
 * second Process call within one test starts from whatever the first left. OutputPathFor,
 * StrayReadingNote and BuildReport are called directly and need no files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Globals.h"
#include "ProcessFile.h"
#include "Utf8Text.h"
#include "support/CaseRows.h"
#include "support/RecordingDisplay.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

using test::Hex;
using test::ReadBytes;
using test::RecordingDisplay;
using test::TempFolder;
using test::WriteBytes;

using test::Contents;

class ProcessFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is a global and is not put back here, so it stays on for tests that run later
        // in the same process.
        CommandLineMode = true;  // no pauses
    }
    // Takes a bare file name and puts the temporary folder before it. The same display and outcome
    // go into each call, so flags from an earlier run are still set when the next one begins.
    void Process(const std::string& name) { ProcessFile(display, outcome, (folder / name).string()); }
    std::string Status() const { return TextToUtf8(display.status); }
    std::string Info() const { return TextToUtf8(display.info); }

    TempFolder folder;
    RecordingDisplay display;
    Outcome outcome;
};

struct OutcomeRow {
    const char* name;
    std::string input;        // bytes of Film.srt
    std::u16string langCode;  // "de_DE" renames, "(None)" keeps the name
    // Compared with the complete listing, so a leftover temporary file or a changed source fails
    // the row just as wrong output does.
    Contents after;           // the folder afterwards
    const char* report;
    const char* status;
};

// GoogleTest finds this overload through the row's namespace and prints the name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const OutcomeRow& row, std::ostream* os) {
    *os << row.name;
}

class ConversionOutcomes : public ProcessFileTest, public ::testing::WithParamInterface<OutcomeRow> {};

TEST_P(ConversionOutcomes, WritesAndReports) {
    const OutcomeRow& row = GetParam();
    WriteBytes(folder / "Film.srt", row.input);
    // Must be set before Process, because the recording display otherwise answers with its default
    // code, de_DE.
    display.langCode = row.langCode;
    Process("Film.srt");
    EXPECT_EQ(folder.Contents(), row.after);
    EXPECT_EQ(Info(), row.report);
    EXPECT_EQ(Status(), row.status);
    // Holds for the row that changes nothing as well: a file that is already fit for upload is a
    // success, not a special case.
    EXPECT_EQ(display.symbol, StatusSymbol::Success);
}

// The literal is broken before the "e" because a hex escape takes in every hex digit that follows:
// \xDFe would be read as one number too large for a char. FC and DF are "üß" in Windows-1252.
const std::string Ansi =
    "1\r\nGr\xFC\xDF"
    "e\r\n";
// The same text as Ansi, with FC turned into C3 BC and DF into C3 9F.
const std::string Utf8Text =
    "1\r\nGr\xC3\xBC\xC3\x9F"
    "e\r\n";
const std::string Bom = Hex("EF BB BF");
// UTF-8 with one "é" left as the single byte of 1252.
const std::string StrayByte =
    "1\r\nGr\xC3\xBC\xC3\x9F"
    "e aus M\xC3\xBCnchen, Stra\xC3\x9F"
    "e, caf\xE9\r\n";
// Only the stray E9 changes, to C3 A9. The sequences that were already UTF-8 must come through as
// they are, not be encoded a second time.
const std::string StrayByteRead =
    "1\r\nGr\xC3\xBC\xC3\x9F"
    "e aus M\xC3\xBCnchen, Stra\xC3\x9F"
    "e, caf\xC3\xA9\r\n";

// Rows mostly come in pairs, one with a language code that yields a second file and one with
// "(None)" that overwrites the source. Only the row where nothing is done expects "is ready" in
// place of "is now ready". In the UTF-16LE row FF FE is the mark, 41 00 is "A" and E4 00 is "ä",
// which gives the bytes 41 C3 A4. Row names become test names, so they must still differ once
// punctuation is reduced to underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConversionOutcomes,
    ::testing::Values(
        OutcomeRow{"not UTF-8, new name",
                   Ansi,
                   u"de_DE",
                   {{"Film.de_DE.srt", Utf8Text}, {"Film.srt", Ansi}},
                   "Converted file to UTF-8, removed Byte Order Mark, and added \"de_DE\" language code to "
                   "filename.",
                   "File Film.de_DE.srt is now ready for upload."},
        OutcomeRow{
            "not UTF-8, same name",
            Ansi,
            u"(None)",
            {{"Film.srt", Utf8Text}},
            "Converted file to UTF-8, removed Byte Order Mark. The original file has been overwritten.",
            "File Film.srt is now ready for upload."},
        OutcomeRow{"UTF-8 with mark, new name",
                   Bom + Utf8Text,
                   u"en_US",
                   {{"Film.en_US.srt", Utf8Text}, {"Film.srt", Bom + Utf8Text}},
                   "Removed Byte Order Mark, and added \"en_US\" language code to filename.",
                   "File Film.en_US.srt is now ready for upload."},
        OutcomeRow{"UTF-8 with mark, same name",
                   Bom + Utf8Text,
                   u"(None)",
                   {{"Film.srt", Utf8Text}},
                   "Removed Byte Order Mark. The original file has been overwritten.",
                   "File Film.srt is now ready for upload."},
        OutcomeRow{"UTF-8 without mark, new name",
                   Utf8Text,
                   u"de_DE",
                   {{"Film.de_DE.srt", Utf8Text}, {"Film.srt", Utf8Text}},
                   "Added \"de_DE\" language code to filename.",
                   "File Film.de_DE.srt is now ready for upload."},
        OutcomeRow{"UTF-8 without mark, same name",
                   Utf8Text,
                   u"(None)",
                   {{"Film.srt", Utf8Text}},
                   "None.",
                   "File Film.srt is ready for upload."},
        OutcomeRow{"UTF-16LE, new name",
                   Hex("FF FE 41 00 E4 00"),
                   u"fr_FR",
                   {{"Film.fr_FR.srt", "A\xC3\xA4"}, {"Film.srt", Hex("FF FE 41 00 E4 00")}},
                   "Converted file to UTF-8, removed Byte Order Mark, and added \"fr_FR\" language code to "
                   "filename.",
                   "File Film.fr_FR.srt is now ready for upload."},
        OutcomeRow{"UTF-8 with a stray legacy byte is converted, new name",
                   StrayByte,
                   u"de_DE",
                   {{"Film.de_DE.srt", StrayByteRead}, {"Film.srt", StrayByte}},
                   "Converted file to UTF-8, removed Byte Order Mark, and added \"de_DE\" language code to "
                   "filename.",
                   "File Film.de_DE.srt is now ready for upload."},
        OutcomeRow{
            "UTF-8 with a stray legacy byte is converted, same name",
            StrayByte,
            u"(None)",
            {{"Film.srt", StrayByteRead}},
            "Converted file to UTF-8, removed Byte Order Mark. The original file has been overwritten.",
            "File Film.srt is now ready for upload."},
        OutcomeRow{
            "empty file counts as ANSI",
            "",
            u"(None)",
            {{"Film.srt", ""}},
            "Converted file to UTF-8, removed Byte Order Mark. The original file has been overwritten.",
            "File Film.srt is now ready for upload."}),
    test::RowName);

struct NameRow {
    const char* path;
    std::u16string langCode;
    const char* output;
    // In these rows it is true exactly when the output differs from the path given.
    bool renamed;
};

void PrintTo(const NameRow& row, std::ostream* os) {
    *os << row.path;
}

// Works on path strings alone, so the folders named in the rows need not exist.
class Naming : public ::testing::TestWithParam<NameRow> {};

TEST_P(Naming, FormsOutputPath) {
    const OutputName name = OutputPathFor(GetParam().path, GetParam().langCode);
    EXPECT_EQ(name.path, GetParam().output);
    EXPECT_EQ(name.renamed, GetParam().renamed);
}

// The check for a code already in the name is case-sensitive and includes the ending:
// Film.de_DE.srt is kept, while Film.de_DE.SRT and Film.de_de.srt get the code added. An ending in
// capitals comes out as .srt. A code of four characters such as "de_D" is treated like "(None)",
// whereas one of five non-ASCII letters is used.
INSTANTIATE_TEST_SUITE_P(
    Rows, Naming,
    ::testing::Values(NameRow{"/m/Film.srt", u"de_DE", "/m/Film.de_DE.srt", true},
                      NameRow{"/m/Film.SRT", u"de_DE", "/m/Film.de_DE.srt", true},
                      NameRow{"/m/Film.de_DE.SRT", u"de_DE", "/m/Film.de_DE.de_DE.srt", true},
                      NameRow{"/m/Film.de_DE.srt", u"de_DE", "/m/Film.de_DE.srt", false},
                      NameRow{"/m/Film.de_de.srt", u"de_DE", "/m/Film.de_de.de_DE.srt", true},
                      NameRow{"/m/Film.en_US.srt", u"de_DE", "/m/Film.en_US.de_DE.srt", true},
                      NameRow{"/m/Film.srt", u"(None)", "/m/Film.srt", false},
                      NameRow{"/m/Film.srt", u"", "/m/Film.srt", false},
                      NameRow{"/m/Film.srt", u"de_D", "/m/Film.srt", false},
                      NameRow{"Film.srt", u"pt_BR", "Film.pt_BR.srt", true},
                      NameRow{"/m/F\xC3\xA4.srt", u"\u00E4\u00F6_\u00FC\u00DF",
                              "/m/F\xC3\xA4.\xC3\xA4\xC3\xB6_\xC3\xBC\xC3\x9F.srt", true},
                      NameRow{".srt", u"de_DE", ".de_DE.srt", true}),
    [](const auto& info) {
        // The path alone would not do as a name, since /m/Film.srt stands in four rows; the code
        // is joined to it to tell them apart.
        return test::TextRowName(std::string(info.param.path) + " " + TextToUtf8(info.param.langCode));
    });

// The display's default code is de_DE, so the output path equals the input path and, with the text
// already UTF-8, there is nothing to write.
TEST_F(ProcessFileTest, AlreadyNamedUtf8FileIsNotTouched) {
    WriteBytes(folder / "Film.de_DE.srt", Utf8Text);
    ::chmod((folder / "Film.de_DE.srt").c_str(), 0600);
    struct stat before {};
    ::stat((folder / "Film.de_DE.srt").c_str(), &before);
    Process("Film.de_DE.srt");
    struct stat after {};
    ::stat((folder / "Film.de_DE.srt").c_str(), &after);
    // Replacing the file by renaming a new one over it would give it another inode number, even
    // with equal bytes.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(Info(), "None.");
    EXPECT_EQ(Status(), "File Film.de_DE.srt is ready for upload.");
}

// Text of ASCII bytes alone takes the conversion path, unlike Utf8Text, and is reported as
// converted. The bytes stay equal because ASCII is encoded the same way in UTF-8.
TEST_F(ProcessFileTest, PlainAsciiOutputIsConvertedAgainInPlace) {
    WriteBytes(folder / "Film.de_DE.srt", "1\r\nHello\r\n");
    Process("Film.de_DE.srt");
    EXPECT_EQ(Info(),
              "Converted file to UTF-8, removed Byte Order Mark. The original file has been overwritten.");
    EXPECT_EQ(ReadBytes(folder / "Film.de_DE.srt"), "1\r\nHello\r\n");
}

TEST_F(ProcessFileTest, AnnouncesAndRepaintsInOrder) {
    WriteBytes(folder / "Film.srt", Ansi);
    Process("Film.srt");
    // The log fixes the order of calls, not just the final values: each group of changes comes
    // before its own repaint, and the timer is stopped first and started last. Symbols appear as
    // the enum's numbers, so reordering StatusSymbol breaks this list.
    const std::vector<std::string> expected = {"stop-timer",
                                               "status:Analyzing file...",
                                               "symbol:1",
                                               "repaint",
                                               "status:Processing file...",
                                               "repaint",
                                               "info:Converted file to UTF-8, removed Byte Order Mark, and "
                                               "added \"de_DE\" language code to filename.",
                                               "symbol:2",
                                               "status:File Film.de_DE.srt is now ready for upload.",
                                               "repaint",
                                               "start-timer"};
    EXPECT_EQ(display.log, expected);
}

TEST_F(ProcessFileTest, RejectsNamesNotEndingInSrt) {
    // A refused name must leave the previous report standing, so a recognisable text is put there
    // first.
    display.info = u"earlier report";
    for (const char* name : {"Film.srt.txt", "Film.sub", "srt", "Film_srt"}) {
        // Cleared for each name so that the repaint count below covers one call only.
        display.log.clear();
        Process(name);
        // None of these files exists, so getting this message and not the one for an unreadable
        // file shows that the name is checked before anything is opened.
        EXPECT_EQ(Status(), "Not a valid .srt subtitle file.") << name;
        EXPECT_EQ(display.symbol, StatusSymbol::Error);
        EXPECT_EQ(Info(), "earlier report");
        EXPECT_EQ(display.log.back(), "start-timer");
        EXPECT_EQ(std::count(display.log.begin(), display.log.end(), "repaint"), 1) << name;
    }
}

TEST_F(ProcessFileTest, ReadFailureReportsAndTouchesNothing) {
    // A folder passes the check of the name but cannot be read as a file. This fails for root too,
    // which a file without read permission would not.
    std::filesystem::create_directory(folder / "Folder.srt");
    outcome.Overwritten = true;  // left from an earlier file
    Process("Folder.srt");
    EXPECT_EQ(Status(), "Couldn't read input file Folder.srt.");
    EXPECT_EQ(Info(), "None. (Couldn't read input file.)");
    EXPECT_EQ(display.symbol, StatusSymbol::Error);
    EXPECT_TRUE(display.timerRunning);
    // The flag set above must be cleared even though the run fails, or a later report would claim
    // an overwrite that did not happen.
    EXPECT_FALSE(outcome.Overwritten);
    // Folders are listed with a trailing slash and empty contents.
    EXPECT_EQ(folder.Contents(), (Contents{{"Folder.srt/", ""}}));

    Process("Missing.srt");
    EXPECT_EQ(Status(), "Couldn't read input file Missing.srt.");
}

TEST_F(ProcessFileTest, WriteFailureNamesTheOutputFile) {
    WriteBytes(folder / "Film.srt", Ansi);
    // A file cannot be renamed over a folder, whatever the user's rights, so the write fails after
    // reading and converting have succeeded.
    std::filesystem::create_directory(folder / "Film.de_DE.srt");  // cannot be replaced
    Process("Film.srt");
    EXPECT_EQ(Status(), "Couldn't write output file Film.de_DE.srt.");
    EXPECT_EQ(
        Info(),
        "None. (Couldn't write output file. Make sure you have write permissions to the folder from where "
        "you dragged the source file.)");
    EXPECT_EQ(display.symbol, StatusSymbol::Error);
    // The output name did differ from the source, but the flag may only be set once the new file
    // exists.
    EXPECT_FALSE(outcome.RenamedFile);
    EXPECT_EQ(ReadBytes(folder / "Film.srt"), Ansi);

    // A later success replaces the failure's report.
    WriteBytes(folder / "Other.srt", Utf8Text);
    Process("Other.srt");
    EXPECT_EQ(Info(), "Added \"de_DE\" language code to filename.");
}

TEST_F(ProcessFileTest, CodeWithFolderSeparatorNeverWritesElsewhere) {
    WriteBytes(folder / "Film.srt", Ansi);
    // With this folder in place, Film.de/DE.srt is a path that an ordinary write could create.
    // Without it the write would fail anyway and the test would prove nothing.
    std::filesystem::create_directory(folder / "Film.de");
    // Five characters long, so it is accepted as a code and reaches the output name.
    display.langCode = u"de/DE";
    Process("Film.srt");
    EXPECT_EQ(Status(), "Couldn't write output file Film.de/DE.srt.");
    EXPECT_EQ(folder.Contents(), (Contents{{"Film.de/", ""}, {"Film.srt", Ansi}}));
}

// The line --report adds for UTF-8 read with stray bytes.
struct StrayNoteRow {
    const char* name;
    // Filled in the order code page, number of bytes, line numbers, and whether there are more
    // lines than those listed.
    StrayReading strays;
    const char* note;
};

void PrintTo(const StrayNoteRow& row, std::ostream* os) {
    *os << row.name;
}

class StrayNotes : public ::testing::TestWithParam<StrayNoteRow> {};

TEST_P(StrayNotes, SayHowManyBytesInWhichPageOnWhichLines) {
    EXPECT_EQ(StrayReadingNote(GetParam().strays), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StrayNotes,
    ::testing::Values(
        StrayNoteRow{"one byte",
                     {1252, 1, {9}, false},
                     "Read as UTF-8 with 1 stray byte read in Windows-1252 (line 9)"},
        StrayNoteRow{"a pair of a double-byte page on one line",
                     {932, 2, {3}, false},
                     "Read as UTF-8 with 2 stray bytes read in Windows-932 (line 3)"},
        StrayNoteRow{"several lines",
                     {1250, 3, {2, 7, 40}, false},
                     "Read as UTF-8 with 3 stray bytes read in Windows-1250 (lines 2, 7, 40)"},
        StrayNoteRow{
            "more lines than are named",
            {1252, 30, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
            "Read as UTF-8 with 30 stray bytes read in Windows-1252 (lines 1, 2, 3, 4, 5, 6, 7, 8, 9, "
            "10 and more)"}),
    test::RowName);

TEST(BuildReport, NoActionAndSingleActionsReadAsSentences) {
    Outcome o;
    // The code must not show up here or in the next report, since only a rename mentions it.
    EXPECT_EQ(TextToUtf8(BuildReport(o, u"xx_XX")), "None.");
    o.RemovedBOM = true;
    o.Overwritten = true;
    EXPECT_EQ(TextToUtf8(BuildReport(o, u"xx_XX")),
              "Removed Byte Order Mark. The original file has been overwritten.");
    // Starts from a fresh Outcome, as the two flags set above would otherwise add their own
    // phrases.
    o = Outcome{};
    o.RenamedFile = true;
    EXPECT_EQ(TextToUtf8(BuildReport(o, u"it_IT")), "Added \"it_IT\" language code to filename.");
}

}  // namespace
}  // namespace ondrel
