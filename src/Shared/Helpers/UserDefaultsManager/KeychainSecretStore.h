#pragma once

#include "SecretStoring.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>

#include <memory>

// Keeps the secrets in the platform keychain as one entry, read once by load()
// and written through on every change. Where no keychain backend exists they
// live in memory for this process only.
class KeychainSecretStore : public QObject, public SecretStoring
{
    Q_OBJECT

public:
    // The store with the keychain's entry read, awaited without blocking: a
    // desktop keyring may ask the user to unlock it first.
    [[nodiscard]] static QCoro::Task<std::shared_ptr<KeychainSecretStore>> load();

    [[nodiscard]] std::optional<QString> secret(Secret which) const override;
    void setSecret(Secret which, const QString &value) override;
    void removeSecret(Secret which) override;

private:
    KeychainSecretStore() = default;
    void writeThrough();
    void keychainFailed(const QString &reason);

    QHash<Secret, QString> m_secrets;
    bool m_isPersistent = true;
};
