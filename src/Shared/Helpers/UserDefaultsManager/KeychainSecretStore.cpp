#include "KeychainSecretStore.h"

#include "Shared/Log.h"

#include <QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <qt6keychain/keychain.h>

namespace {

const QString service = QStringLiteral("Tunvex");
const QString entry = QStringLiteral("signIn");

const QHash<SecretStoring::Secret, QString> &names()
{
    static const QHash<SecretStoring::Secret, QString> table{
        {SecretStoring::Secret::authorizationCode, QStringLiteral("authorizationCode")},
        {SecretStoring::Secret::accessToken, QStringLiteral("accessToken")},
        {SecretStoring::Secret::refreshToken, QStringLiteral("refreshToken")},
    };
    return table;
}

} // namespace

QCoro::Task<std::shared_ptr<KeychainSecretStore>> KeychainSecretStore::load()
{
    std::shared_ptr<KeychainSecretStore> store(new KeychainSecretStore);
    QKeychain::ReadPasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(entry);
    // Without a backend the job finishes inside start(), before an await could hear it.
    bool isFinished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &job, [&isFinished] { isFinished = true; });
    job.start();
    if (!isFinished)
        co_await qCoro(&job, &QKeychain::Job::finished);

    if (job.error() == QKeychain::EntryNotFound)
        co_return store;
    if (job.error() != QKeychain::NoError) {
        store->keychainFailed(job.errorString());
        co_return store;
    }
    const QJsonObject stored = QJsonDocument::fromJson(job.binaryData()).object();
    for (auto it = names().cbegin(); it != names().cend(); ++it) {
        const QJsonValue value = stored.value(it.value());
        if (value.isString())
            store->m_secrets.insert(it.key(), value.toString());
    }
    co_return store;
}

std::optional<QString> KeychainSecretStore::secret(Secret which) const
{
    const auto it = m_secrets.constFind(which);
    return it == m_secrets.cend() ? std::nullopt : std::optional(*it);
}

void KeychainSecretStore::setSecret(Secret which, const QString &value)
{
    m_secrets.insert(which, value);
    writeThrough();
}

void KeychainSecretStore::removeSecret(Secret which)
{
    if (m_secrets.remove(which))
        writeThrough();
}

void KeychainSecretStore::writeThrough()
{
    if (!m_isPersistent)
        return;
    QKeychain::Job *job = nullptr;
    if (m_secrets.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(service);
    } else {
        QJsonObject stored;
        for (auto it = m_secrets.cbegin(); it != m_secrets.cend(); ++it)
            stored.insert(names().value(it.key()), it.value());
        auto *write = new QKeychain::WritePasswordJob(service);
        write->setBinaryData(QJsonDocument(stored).toJson(QJsonDocument::Compact));
        job = write;
    }
    job->setKey(entry);
    // Jobs run one after another in the order they were started, so the last write wins.
    QObject::connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *finished) {
        if (finished->error() != QKeychain::NoError && finished->error() != QKeychain::EntryNotFound)
            keychainFailed(finished->errorString());
    });
    job->start();
}

void KeychainSecretStore::keychainFailed(const QString &reason)
{
    if (!m_isPersistent)
        return;
    m_isPersistent = false;
    qCWarning(lcSecrets).noquote() << "No usable keychain (" << reason << "); sign-in is kept for this session only.";
}
