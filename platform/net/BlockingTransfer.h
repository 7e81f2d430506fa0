#pragma once

#include "platform/net/NetTypes.h"

#include <QtGlobal>

#include <functional>

namespace Net {

// Reports bytes done and expected from the worker; cheap to call often.
using WorkerProgress = std::function<void(qint64 done, qint64 total)>;

// Runs work on a worker thread while the calling thread waits in a local event
// loop that leaves out user input: windows keep painting, but no click or key
// can start anything new, except through what control->acceptsInput lets
// through (a progress box whose Abbruch is polled by control->cancelRequested).
// Progress reaches control->onProgress on the calling thread. Returns false
// without running work when another blocking transfer is already waiting on
// this thread, so nothing re-enters. Without an application
// object, or off its thread, work simply runs on the calling thread. Without
// a thread to give, work runs on the calling thread, which paints windows and
// polls the Abbruch whenever work reports progress. Inside a command a
// message refused memory while the loop waits throws std::bad_alloc once work
// ended (RunCommandWait, platform/CommandMessages.h).
[[nodiscard]] bool runBlocking(const std::function<void(const WorkerProgress &)> &work,
                               TransferControl *control);

// True while a blocking transfer waits on the calling thread.
[[nodiscard]] bool isTransferRunning();

}
