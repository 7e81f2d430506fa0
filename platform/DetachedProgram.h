#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starts a program that may outlive this one, such as the desktop's opener, and
// still hears how it ended. The opener may run as long as the viewer it starts,
// so nothing waits for it, nothing ends it when the program quits (as QProcess
// would), and it is reaped as soon as it ends.
namespace DetachedProgram {

// Gets the exit code once the program ended; -1 when it was ended by a signal
// or its end could not be learnt. Called from the event loop.
using Finished = std::function<void(int exitCode)>;

// Starts program (a path, never through a shell) with the arguments in a
// session of its own; from the program's main thread. False when it could not
// be started.
bool Start(const QString &program, const QStringList &arguments, Finished finished);

// How many started programs have not been seen to end.
[[nodiscard]] int Running();

}
