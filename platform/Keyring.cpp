/*
 * Every caller reaches a secret store through secretStore(), which gives the registered one or
 * else a SystemSecretStore made on first use. SystemSecretStore turns each read, write or delete
 * into a QtKeychain job filed under one service name and blocks on it in waitFor until it answers
 * or times out. ScriptedSecretStore keeps secrets in a map instead. ScopedSecretStore swaps the
 * registered pointer and puts the previous one back, so nested scopes have to end in reverse
 * order. The registered pointer is a plain global with no lock.
 */
#include "platform/Keyring.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace Keyring {

namespace {

const QString serviceName = QStringLiteral("Kulinaro");

SecretStore *registered = nullptr;

Result unavailable(const QString &message)
{
    return Result{Status::Unavailable, QString(), message};
}

// Starts the job and waits for it in a local loop that leaves user input alone.
// A job that outlives the time-out deletes itself whenever it finishes.
Result waitFor(QKeychain::Job *job, int timeoutMs)
{
    // The job frees itself once it finishes, so waitFor can return on a time-out without owning or
    // deleting it.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // Starts as Unavailable with the no-answer message, which is what a time-out returns, since
    // only the finished handler replaces it.
    Result result = unavailable(QStringLiteral("Der Schlüsselbund antwortet nicht."));
    QEventLoop loop;
    bool finished = false;
    // With loop as the context object, the connection ends when loop is destroyed on return, so a
    // job finishing after a time-out never writes into the dead result or finished.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *done) {
        finished = true;
        switch (done->error()) {
        case QKeychain::NoError:
            result = Result{Status::Ok, QString(), QString()};
            // Only a read job carries text; a write or delete gives Ok with an empty secret.
            if (auto *reading = qobject_cast<QKeychain::ReadPasswordJob *>(done))
                result.secret = reading->textData();
            break;
        case QKeychain::EntryNotFound:
            result = Result{Status::NotFound, QString(), QString()};
            break;
        default:
            result = unavailable(done->errorString());
            break;
        }
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A quit() that comes before exec() has no effect, so a job that already finished during start
    // must skip the loop or it would wait for the full time-out.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

}

SecretStore::~SecretStore() = default;

SystemSecretStore::SystemSecretStore(int timeoutMs) : m_timeoutMs(timeoutMs) {}

Result SystemSecretStore::read(const QString &name)
{
    auto *job = new QKeychain::ReadPasswordJob(serviceName);
    job->setKey(name);
    return waitFor(job, m_timeoutMs);
}

Result SystemSecretStore::write(const QString &name, const QString &secret)
{
    auto *job = new QKeychain::WritePasswordJob(serviceName);
    job->setKey(name);
    job->setTextData(secret);
    return waitFor(job, m_timeoutMs);
}

Result SystemSecretStore::remove(const QString &name)
{
    auto *job = new QKeychain::DeletePasswordJob(serviceName);
    job->setKey(name);
    Result result = waitFor(job, m_timeoutMs);
    // Gives remove the contract the interface promises, that deleting a missing secret counts as
    // Ok.
    if (result.status == Status::NotFound)
        result.status = Status::Ok;
    return result;
}

Result ScriptedSecretStore::read(const QString &name)
{
    // Recorded before the availability check, so reads made against a missing keyring are counted
    // too.
    m_reads.append(name);
    if (!m_available)
        return unavailable(QStringLiteral("Kein Schlüsselbund"));
    const auto found = m_secrets.constFind(name);
    if (found == m_secrets.constEnd())
        return Result{Status::NotFound, QString(), QString()};
    return Result{Status::Ok, *found, QString()};
}

Result ScriptedSecretStore::write(const QString &name, const QString &secret)
{
    if (!m_available)
        return unavailable(QStringLiteral("Kein Schlüsselbund"));
    m_secrets.insert(name, secret);
    return Result{Status::Ok, QString(), QString()};
}

Result ScriptedSecretStore::remove(const QString &name)
{
    if (!m_available)
        return unavailable(QStringLiteral("Kein Schlüsselbund"));
    m_secrets.remove(name);
    return Result{Status::Ok, QString(), QString()};
}

SecretStore &secretStore()
{
    if (registered)
        return *registered;
    // Built on first call with the default time-out and used whenever nothing is registered,
    // including after setSecretStore(nullptr).
    static SystemSecretStore system;
    return system;
}

void setSecretStore(SecretStore *store)
{
    registered = store;
}

// m_previous may be null, meaning the system store, and the destructor puts that back as well.
ScopedSecretStore::ScopedSecretStore(SecretStore &store) : m_previous(registered)
{
    registered = &store;
}

ScopedSecretStore::~ScopedSecretStore()
{
    registered = m_previous;
}

}
