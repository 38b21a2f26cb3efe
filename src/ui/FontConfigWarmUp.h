#pragma once

#include <thread>

namespace ondrel {

// fontconfig reads its configuration and font lists the first time Qt lays
// out text, some ten milliseconds that the start-up would otherwise wait
// for. This reads them on a helper thread while the application connects to
// the display; the thread does nothing else and is joined before the window
// is built.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits for the thread; done at the latest on destruction.
    void Finish();

private:
    std::thread thread_;
};

}  // namespace ondrel
