/*
 * Checks the structure of SRT text and gathers warnings with their line numbers. CheckSrtStructure
 * cuts the text into lines and feeds them to a Checker, which remembers the first two lines of a
 * block and judges the block when a blank line or the end closes it. Text that is no block is held
 * back until a later block, or the end, decides which warning it gets. Warnings beyond the
 * caller's limit are counted, not kept. Finish comes last and once, since it moves the result out.
 */
#include "SrtStructure.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace ondrel {
namespace {

constexpr std::string_view Arrow = "-->";
constexpr std::string_view TimeForm = "HH:MM:SS,mmm --> HH:MM:SS,mmm";
// Of a line shown in a warning: enough to recognise it.
constexpr std::size_t ShownBytes = 60;

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
    return line;
}

bool IsBlank(std::string_view line) {
    return Trimmed(line).empty();
}

// A cue number; one too large to hold counts as the largest.
std::optional<std::uint64_t> NumberOf(std::string_view line) {
    line = Trimmed(line);
    if (line.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : line) {
        if (!IsDigit(c)) return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying. Once the value is the maximum, the test holds for
        // any further digit, so it stays there.
        value = value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10
                    ? std::numeric_limits<std::uint64_t>::max()
                    : value * 10 + digit;
    }
    return value;
}

// The line as a warning quotes it: control characters (a terminal's escape
// sequences among them) shown as '?', a long line cut at a character's start.
std::string Quoted(std::string_view line) {
    std::string shown;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Where char is signed, a UTF-8 byte from 0x80 up would be negative and count as a control
        // character.
        const auto c = static_cast<unsigned char>(line[i]);
        // Bytes of the form 10xxxxxx continue a character, so the cut waits for the next start. A
        // line of exactly 60 bytes is shown whole, without dots.
        if (shown.size() >= ShownBytes && (c & 0xC0) != 0x80) {
            shown += "...";
            break;
        }
        shown.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
    return "\"" + shown + "\"";
}

// One time of a time line, read leniently so that the warning can say what
// is wrong with it.
struct Clock {
    std::uint64_t ms = 0;
    bool dot = false;       // "00:00:01.000"
    bool oneDigit = false;  // "0:0:1,000"
    bool width = false;     // any other field of the wrong width
    bool beyond59 = false;  // minutes or seconds
};

// Reads a time from `at` on and leaves `at` just behind it. Wrong widths, a dot and values beyond
// 59 are noted in the Clock; a missing field or another separator gives nullopt, and `at` then has
// no useful position.
std::optional<Clock> ReadClock(std::string_view line, std::size_t& at) {
    static constexpr std::size_t Widths[] = {2, 2, 2, 3};
    Clock clock;
    std::uint64_t fields[4] = {};
    for (std::size_t field = 0; field < 4; ++field) {
        if (field > 0) {
            if (at >= line.size()) return std::nullopt;
            const char separator = line[at];
            if (field < 3 && separator != ':') return std::nullopt;
            if (field == 3 && separator != ',' && separator != '.') return std::nullopt;
            if (separator == '.') clock.dot = true;
            ++at;
        }
        const std::size_t start = at;
        // Nine digits at most are taken, so the sum in milliseconds fits 64 bits; a tenth digit
        // fails the test below.
        while (at < line.size() && IsDigit(line[at]) && at - start < 9)
            fields[field] = fields[field] * 10 + (line[at++] - '0');
        const std::size_t digits = at - start;
        if (digits == 0 || (at < line.size() && IsDigit(line[at]))) return std::nullopt;
        if (digits == 1 && Widths[field] > 1)
            clock.oneDigit = true;
        else if (digits != Widths[field])
            clock.width = true;
    }
    // Hours have no upper limit beyond their nine digits.
    if (fields[1] > 59 || fields[2] > 59) clock.beyond59 = true;
    // "01:02:03,004" gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004.
    clock.ms = ((fields[0] * 60 + fields[1]) * 60 + fields[2]) * 1000 + fields[3];
    return clock;
}

struct TimeLine {
    std::optional<std::string> fault;  // why it is not of the form
    bool endsBeforeStart = false;
};

TimeLine ReadTimeLine(std::string_view line) {
    TimeLine result;
    // Shared by both ReadClock calls and the steps between them. Reading starts at the first byte,
    // so a line with leading blanks is not of the form.
    std::size_t at = 0;
    const auto notOfTheForm = [&](const std::string& why) {
        result.fault = "time line " + Quoted(line) + " not in " + std::string(TimeForm) + " form" +
                       (why.empty() ? "" : " (" + why + ")");
        return result;
    };
    const auto start = ReadClock(line, at);
    if (!start) return notOfTheForm("");
    std::size_t before = 0;
    while (at < line.size() && IsSpace(line[at])) ++at, ++before;
    // At the end of the line substr gives an empty view, which differs from the arrow.
    if (line.substr(at, Arrow.size()) != Arrow) return notOfTheForm("");
    at += Arrow.size();
    std::size_t after = 0;
    while (at < line.size() && IsSpace(line[at])) ++at, ++after;
    const auto end = ReadClock(line, at);
    // After the end time only blanks, or a blank and the position of some
    // players' extension ("X1:40 X2:600 ...").
    if (!end || (at < line.size() && !IsSpace(line[at]))) return notOfTheForm("");
    // Set before the form is judged, so that one line can get both warnings. Equal times are
    // accepted.
    result.endsBeforeStart = end->ms < start->ms;

    // Collects the reasons: "0:00:01.000-->00:00:02,000" gets the dot, the one-digit field and the
    // missing space. Several blanks or tabs around the arrow pass.
    std::string why;
    const auto add = [&](const char* reason) { why += (why.empty() ? "" : ", ") + std::string(reason); };
    if (start->dot || end->dot) add("a dot for the comma");
    if (start->oneDigit || end->oneDigit) add("a one-digit field");
    if (start->width || end->width) add("a field of the wrong width");
    if (before == 0 || after == 0) add("a missing space around the arrow");
    if (start->beyond59 || end->beyond59) add("minutes or seconds beyond 59");
    if (!why.empty()) return notOfTheForm(why);
    return result;
}

// Takes the lines in order through Line, then Finish. A block is open while blockLines_ is above
// 0.
class Checker {
public:
    explicit Checker(std::size_t mostShown) : mostShown_(mostShown) {}

    void Line(std::string_view line) {
        // Blank lines count too, so warnings carry the line numbers of the file, from 1.
        ++number_;
        if (IsBlank(line)) {
            EndBlock();
            return;
        }
        if (blockLines_ == 0) blockStart_ = number_;
        // Copies, because the view passed in need not outlive the call.
        if (blockLines_ == 0) first_ = std::string(line);
        if (blockLines_ == 1) second_ = std::string(line);
        ++blockLines_;
    }

    StructureCheck Finish() {
        // The last block may end without a blank line after it.
        EndBlock();
        for (const std::size_t line : pendingText_)
            Warn(line, "text after the last block that is not a block");
        check_.notShown += pendingNotShown_;
        if (cues_ == 0) {
            check_ = {};
            Warn(0, "no subtitle blocks found (not an SRT file)");
        }
        return std::move(check_);
    }

private:
    void EndBlock() {
        // Several blank lines in a row close nothing further.
        if (blockLines_ == 0) return;
        const auto cueNumber = NumberOf(first_);
        const bool timeFirst = first_.find(Arrow) != std::string::npos;
        const bool timeSecond = blockLines_ > 1 && second_.find(Arrow) != std::string::npos;
        // The arrow alone marks a time line here, so a badly formed one still counts as a cue and
        // Time reports its faults.
        if (cueNumber && timeSecond) {
            Cue(blockStart_, cueNumber);
            Time(blockStart_ + 1, second_);
        } else if (timeFirst) {
            Cue(blockStart_, std::nullopt);
            Warn(blockStart_, "block without a number line");
            Time(blockStart_, first_);
        } else if (cueNumber) {
            // Comes before the warning so that held-back text from earlier lines is reported
            // first. Such a block is not counted as a cue, and its number is not remembered.
            BlockFollows();
            Warn(blockStart_, "block without a time line");
        } else if (pendingText_.size() < mostShown_) {
            // Whether it is text between blocks or after the last one
            // shows only once a cue follows, or none does.
            pendingText_.push_back(blockStart_);
        } else {
            ++pendingNotShown_;
        }
        blockLines_ = 0;
    }

    // The text since the last block lies between blocks.
    void BlockFollows() {
        for (const std::size_t text : pendingText_)
            Warn(text, "text that is not a block (no number line, no time line)");
        check_.notShown += pendingNotShown_;
        pendingText_.clear();
        pendingNotShown_ = 0;
    }

    void Cue(std::size_t line, std::optional<std::uint64_t> cueNumber) {
        ++cues_;
        BlockFollows();
        if (!cueNumber) return;
        // Repeats are reported, gaps are not: 7 after 7 warns, 9 after 7 does not.
        if (lastNumber_ && *cueNumber <= *lastNumber_)
            Warn(line, "number " + std::to_string(*cueNumber) + " after " + std::to_string(*lastNumber_) +
                           ": numbers out of order");
        // Remembered even when out of order: 1, 5, 2, 3 warns at 2 but not at 3.
        lastNumber_ = cueNumber;
    }

    void Time(std::size_t line, std::string_view text) {
        const TimeLine time = ReadTimeLine(text);
        if (time.fault) Warn(line, *time.fault);
        if (time.endsBeforeStart) Warn(line, "cue ends before it starts: " + Quoted(Trimmed(text)));
    }

    void Warn(std::size_t line, std::string text) {
        if (check_.warnings.size() < mostShown_)
            check_.warnings.push_back({line, std::move(text)});
        else
            ++check_.notShown;
    }

    const std::size_t mostShown_;
    StructureCheck check_;
    std::size_t number_ = 0;
    std::size_t blockStart_ = 0;
    std::size_t blockLines_ = 0;
    std::string first_, second_;
    std::size_t cues_ = 0;
    std::optional<std::uint64_t> lastNumber_;
    // First lines of the text blocks seen since the last block, at most mostShown_ of them;
    // pendingNotShown_ counts the rest.
    std::vector<std::size_t> pendingText_;
    std::size_t pendingNotShown_ = 0;
};

}  // namespace

StructureCheck CheckSrtStructure(std::string_view text, std::size_t mostShown) {
    Checker checker(mostShown);
    // A final newline adds no empty line. Empty text skips the loop, and Finish reports that there
    // are no blocks.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Lines may end in CR LF; one CR is removed.
        if (line.ends_with('\r')) line.remove_suffix(1);
        checker.Line(line);
        // Without a further newline the rest is used up, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return checker.Finish();
}

}  // namespace ondrel
