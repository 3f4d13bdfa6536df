#pragma once

#include "SecretStoring.h"

#include <QHash>
#include <QObject>

// Keeps the secrets in the platform keychain as one entry, read once when the
// store is created and written through on every change. Where no keychain
// backend exists they live in memory for this process only.
class KeychainSecretStore : public QObject, public SecretStoring
{
    Q_OBJECT

public:
    // Reads the keychain before returning: the first screen depends on it.
    KeychainSecretStore();

    [[nodiscard]] std::optional<QString> secret(Secret which) const override;
    void setSecret(Secret which, const QString &value) override;
    void removeSecret(Secret which) override;

private:
    void writeThrough();
    void keychainFailed(const QString &reason);

    QHash<Secret, QString> m_secrets;
    bool m_isPersistent = true;
};
