#pragma once

#include "Shared/Helpers/UserDefaultsManager/SecretStoring.h"

#include <QHash>

// Keeps the sign-in secrets in memory for this process only: for the demo,
// whose service forgets its tokens when it stops, and for tests.
class InMemorySecretStore : public SecretStoring
{
public:
    [[nodiscard]] std::optional<QString> secret(Secret which) const override
    {
        const auto it = m_secrets.constFind(which);
        return it == m_secrets.cend() ? std::nullopt : std::optional(*it);
    }
    void setSecret(Secret which, const QString &value) override { m_secrets.insert(which, value); }
    void removeSecret(Secret which) override { m_secrets.remove(which); }

private:
    QHash<Secret, QString> m_secrets;
};
