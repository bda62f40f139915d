#include "platform/StartupThread.h"

#include <utility>

TStartupThread::TStartupThread(std::function<void()> work) : Worker(std::move(work)) {}

TStartupThread::~TStartupThread() {
    Wait();
}

void TStartupThread::Wait() {
    if (Worker.joinable())
        Worker.join();
}
