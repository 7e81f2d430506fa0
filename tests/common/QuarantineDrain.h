#pragma once

#include "ResourceLimit.h"

#ifdef KULINARO_TEST_ADDRESS_SANITIZER
#include <atomic>
#include <chrono>
#include <thread>

// Both compilers' sanitizer runtimes have it; only clang's ships its header.
extern "C" void __sanitizer_purge_allocator();
#endif

// The address sanitizer keeps freed memory resident in its quarantine, up to
// 256 MB; drained all the while, the peak shows the work's own memory.
class TQuarantineDrain
{
public:
#ifdef KULINARO_TEST_ADDRESS_SANITIZER
    TQuarantineDrain()
        : m_drain([this] {
              while (!m_done) {
                  __sanitizer_purge_allocator();
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    ~TQuarantineDrain()
    {
        m_done = true;
        m_drain.join();
    }

private:
    std::atomic<bool> m_done = false;
    std::thread m_drain;
#endif
};
