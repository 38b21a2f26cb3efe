// Inputs named like subtitles that are no regular files: the program must
// neither hang nor read from them, and must write nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "fault/FaultSupport.h"
#include "support/TestSupport.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using test::ContentsOf;
using test::TempFolder;

// Runs the program on an x.srt that is a socket, a FIFO or a link to something that is no regular
// file. Each row's make sets up the input and may leave a descriptor in held; the test then runs
// the program for a new name and in place, checking time, memory and folder after each run. Last,
// the row's untouched looks through the same descriptor for traces of a read or a connection, so
// held has to stay open until then.
constexpr long ExtraResidentKiB = 200 * 1024;  // far below any file read whole from a device
const std::string Pending = test::SampleAnsi;

// Owns one descriptor and closes it at the end of the test; -1 stands for none.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Closes what it held before and takes over the new descriptor. The -1 of a failed call may be
    // stored too, and is never closed.
    Descriptor& operator=(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
        return *this;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

struct NonRegularRow {
    const char* name;
    // Creates x.srt in the folder; may keep a descriptor open in `held`.
    std::function<void(const fs::path& folder, Descriptor& held)> make;
    // Checks afterwards, on what `held` holds, that nothing was taken from it.
    std::function<void(const Descriptor& held)> untouched;
};

void PrintTo(const NonRegularRow& row, std::ostream* os) {
    *os << row.name;
}

void NothingTakenFromFifo(const Descriptor& held) {
    // One byte more than was written, so that surplus data in the FIFO would show as well as
    // missing data.
    std::string left(Pending.size() + 1, '\0');
    const ssize_t n = ::read(held.get(), left.data(), left.size());
    // An emptied FIFO gives -1 here, as the descriptor does not block; it counts as an empty
    // string instead of becoming a huge size.
    EXPECT_EQ(std::string(left.data(), n > 0 ? static_cast<std::size_t>(n) : 0), Pending)
        << "the program read from the FIFO";
}

void NoConnectionMade(const Descriptor& held) {
    // A connection made during the runs waits in the queue even if the program has closed its end,
    // so asking afterwards is enough. With none waiting, the call fails at once.
    EXPECT_LT(::accept4(held.get(), nullptr, nullptr, SOCK_NONBLOCK), 0)
        << "the program connected to the socket";
}

// The devices keep no trace of a reader; for them the time limit and the memory check have to
// tell.
void NothingToCheck(const Descriptor&) {}

void MakeFifoWithData(const fs::path& fifo, Descriptor& held) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Read and write, so that opening neither blocks nor lacks a writer.
    held = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held.get(), 0);
    // The data lives only as long as some descriptor on the FIFO is open, which is why held keeps
    // this one through both runs.
    ASSERT_EQ(::write(held.get(), Pending.data(), Pending.size()), static_cast<ssize_t>(Pending.size()));
}

class NonRegularInput : public ::testing::TestWithParam<NonRegularRow> {};

TEST_P(NonRegularInput, EndsAtOnceWithoutReadingOrWriting) {
    const NonRegularRow& row = GetParam();
    TempFolder folder;
    Descriptor held;
    row.make(folder.path(), held);
    const auto before = ContentsOf(folder.path());

    const long baseline = test::ResidentBaselineKiB();
    for (const char* lang : {"en_US", "overw"}) {
        const test::RunResult run =
            test::RunProgram(test::Program, {(folder / "x.srt").string() + " /lang=" + lang});
        ASSERT_FALSE(run.timedOut) << "the program hung on " << row.name;
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The allowance is 200 MiB over the baseline, so reading an endless device into memory
        // fails here even if the run ends in time.
        EXPECT_LT(run.maxResidentKiB, baseline + ExtraResidentKiB) << lang;
        EXPECT_EQ(ContentsOf(folder.path()), before) << lang;
    }
    // Comes after both runs because the check itself empties the FIFO.
    row.untouched(held);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NonRegularInput,
    ::testing::Values(NonRegularRow{"Socket",
                                    [](const fs::path& folder, Descriptor& held) {
                                        held = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                        sockaddr_un address{};
                                        address.sun_family = AF_UNIX;
                                        const std::string path = (folder / "x.srt").string();
                                        // Strictly less, which leaves room for the terminating
                                        // zero that strcpy writes.
                                        ASSERT_LT(path.size(), sizeof address.sun_path);
                                        std::strcpy(address.sun_path, path.c_str());
                                        ASSERT_EQ(::bind(held.get(), reinterpret_cast<sockaddr*>(&address),
                                                         sizeof address),
                                                  0);
                                        // Without listening, a connection attempt would be refused
                                        // and leave nothing for the check to find.
                                        ASSERT_EQ(::listen(held.get(), 1), 0);
                                        ASSERT_EQ(::fcntl(held.get(), F_SETFL, O_NONBLOCK), 0);
                                    },
                                    NoConnectionMade},
                      NonRegularRow{"FifoWithUnreadData",
                                    [](const fs::path& folder, Descriptor& held) {
                                        MakeFifoWithData(folder / "x.srt", held);
                                    },
                                    NothingTakenFromFifo},
                      NonRegularRow{"LinkToFifoWithUnreadData",
                                    [](const fs::path& folder, Descriptor& held) {
                                        MakeFifoWithData(folder / "fifo", held);
                                        // Only the link is named like a subtitle, so its name
                                        // tells nothing of the FIFO behind it.
                                        fs::create_symlink(folder / "fifo", folder / "x.srt");
                                    },
                                    NothingTakenFromFifo},
                      NonRegularRow{"LinkToDevZero",
                                    [](const fs::path& folder, Descriptor&) {
                                        fs::create_symlink("/dev/zero", folder / "x.srt");
                                    },
                                    NothingToCheck},
                      NonRegularRow{"LinkToDevUrandom",
                                    [](const fs::path& folder, Descriptor&) {
                                        fs::create_symlink("/dev/urandom", folder / "x.srt");
                                    },
                                    NothingToCheck}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ondrel
