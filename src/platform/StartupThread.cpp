#include "platform/StartupThread.h"

#include <utility>

StartupThread::StartupThread(std::function<void()> work) : m_worker(std::move(work)) {}

StartupThread::~StartupThread() {
    Wait();
}

void StartupThread::Wait() {
    if (m_worker.joinable())
        m_worker.join();
}
