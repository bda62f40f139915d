#pragma once

#include <functional>
#include <thread>

// Work that the start can do beside the main thread, while that thread waits for the display
// or does work of its own; Wait returns once the work is done, as the destructor does.
class StartupThread {
public:
    explicit StartupThread(std::function<void()> work);
    ~StartupThread();
    StartupThread(const StartupThread&) = delete;
    StartupThread& operator=(const StartupThread&) = delete;

    void Wait();

private:
    std::thread m_worker;
};
