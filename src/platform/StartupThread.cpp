#include "platform/StartupThread.h"

#include <utility>

StartupThread::StartupThread(std::function<void()> work) : Worker(std::move(work)) {}

StartupThread::~StartupThread() {
    Wait();
}

void StartupThread::Wait() {
    if (Worker.joinable())
        Worker.join();
}
