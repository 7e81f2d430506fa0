#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Passwords kept in the user's keyring (the desktop's Secret Service) instead of
// the settings files. Every call waits for the keyring's answer, at most for its
// time-out; a keyring that does not answer counts as unavailable.
namespace Keyring {

enum class Status {
    Ok,          // read, written or deleted
    NotFound,    // no secret of that name
    Unavailable, // no keyring answered, or it refused
};

struct Result
{
    Status status = Status::Unavailable;
    QString secret;  // the secret that was read
    QString message; // the keyring's reason when unavailable
};

class SecretStore
{
public:
    virtual ~SecretStore();

    [[nodiscard]] virtual Result read(const QString &name) = 0;
    virtual Result write(const QString &name, const QString &secret) = 0;
    // Deleting a secret that does not exist is Ok.
    virtual Result remove(const QString &name) = 0;
};

// The desktop's keyring through QtKeychain; the secrets are filed under the
// program's name.
class SystemSecretStore : public SecretStore
{
public:
    explicit SystemSecretStore(int timeoutMs = 10000);

    [[nodiscard]] Result read(const QString &name) override;
    Result write(const QString &name, const QString &secret) override;
    Result remove(const QString &name) override;

private:
    int m_timeoutMs;
};

// A keyring in memory for tests: it holds what it is given, counts reads and can
// play a missing keyring.
class ScriptedSecretStore : public SecretStore
{
public:
    void setAvailable(bool available) { m_available = available; }
    [[nodiscard]] const QMap<QString, QString> &secrets() const { return m_secrets; }
    // The names asked for, in order.
    [[nodiscard]] const QStringList &reads() const { return m_reads; }

    [[nodiscard]] Result read(const QString &name) override;
    Result write(const QString &name, const QString &secret) override;
    Result remove(const QString &name) override;

private:
    bool m_available = true;
    QMap<QString, QString> m_secrets;
    QStringList m_reads;
};

// The registered keyring; the system's until something else is set.
[[nodiscard]] SecretStore &secretStore();
// Registers a keyring the caller keeps alive; none restores the system's.
void setSecretStore(SecretStore *store);

// Registers a keyring for the lifetime of this object and restores the previous one.
class ScopedSecretStore
{
public:
    explicit ScopedSecretStore(SecretStore &store);
    ~ScopedSecretStore();
    ScopedSecretStore(const ScopedSecretStore &) = delete;
    ScopedSecretStore &operator=(const ScopedSecretStore &) = delete;

private:
    SecretStore *m_previous;
};

}
