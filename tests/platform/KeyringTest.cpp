#include "platform/Keyring.h"

#include "LocalServers.h"
#include "NetTestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Keyring;

// Without a Secret Service every call reports the keyring unavailable, whether
// the session bus is missing or never answers, and none waits past its time-out.
TEST(Keyring, WithoutASecretServiceEveryCallIsUnavailableWithinItsTimeOut)
{
    constexpr int timeoutMs = 500;
    // A call that left its time-out to D-Bus would wait D-Bus's own 25 s; all
    // three together stay far below one such wait, however busy the machine.
    constexpr qint64 dbusOwnTimeoutMs = 25000;
    EnvironmentVariable noDisplay("DISPLAY", QByteArray());
    const QByteArray silentBus = "tcp:host=127.0.0.1,port=" + QByteArray::number(LocalServers::silentPort());
    for (const QByteArray &bus : {QByteArray("unix:path=/nonexistent/kulinaro-bus"), silentBus}) {
        SCOPED_TRACE(bus.toStdString());
        EnvironmentVariable sessionBus("DBUS_SESSION_BUS_ADDRESS", bus);
        SystemSecretStore store(timeoutMs);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(store.write(QStringLiteral("Test/Passwort"), QStringLiteral("geheim")).status, Status::Unavailable);
        EXPECT_EQ(store.read(QStringLiteral("Test/Passwort")).status, Status::Unavailable);
        EXPECT_EQ(store.remove(QStringLiteral("Test/Passwort")).status, Status::Unavailable);
        EXPECT_LT(clock.elapsed(), dbusOwnTimeoutMs);
    }
}
