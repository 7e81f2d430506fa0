#pragma once

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>
#include <unistd.h>

// fork() once the program's short-lived workers (a file closed in the
// background, say) have ended. A thread that ends as the child is made may
// hold the allocator's lock, which the child, its only thread, then waits for
// forever. A worker that lives on is waited for a second at most.
inline pid_t ForkAlone()
{
    const auto threads = [] {
        std::error_code error;
        const std::filesystem::directory_iterator tasks("/proc/self/task", error);
        return error ? 1 : std::distance(tasks, std::filesystem::directory_iterator());
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (threads() > 1 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return fork();
}
