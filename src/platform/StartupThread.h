#pragma once

#include <functional>
#include <thread>

// Work that the start can do beside the main thread, while that thread waits for the display
// or does work of its own; Wait returns once the work is done, as the destructor does.
class TStartupThread {
public:
    explicit TStartupThread(std::function<void()> work);
    ~TStartupThread();
    TStartupThread(const TStartupThread&) = delete;
    TStartupThread& operator=(const TStartupThread&) = delete;

    void Wait();

private:
    std::thread Worker;
};
