#include "core/cheque/NumberStore.h"

#include "platform/IniFile.h"

namespace {
const QString kShown = NumberStore::shownKey();
} // namespace

QString NumberStore::key(const Account &account)
{
    return QStringLiteral("Cheque") + QString::number(account.account) + account.choixKey;
}

bool NumberStore::currentAtLastClose(const Account &account) const
{
    // Read as the start-up checks its format item and account radio from the same keys.
    const int format = m_settings.ReadInteger(section(), QStringLiteral("Banque"), 0) & 0xFF;
    int current = m_settings.ReadInteger(section(), QStringLiteral("Compte"), 0) & 0xFF;
    if (current < 1 || current > 9)
        current = 1;
    return format == account.choiceValue && current == account.account;
}

QString NumberStore::next(const Account &account) const
{
    const QString own = key(account);
    // A print stores the account's key at once, the panel's text only at the close: after a crash
    // the key is the newer of the two.
    if (m_settings.ValueExists(section(), own) || !currentAtLastClose(account))
        return m_settings.ReadString(section(), own, QString());
    return m_settings.ReadString(section(), kShown, QString());
}

void NumberStore::setNext(IniFile &settings, const Account &account, const QString &number)
{
    const bool current = NumberStore(settings).currentAtLastClose(account);
    settings.WriteString(section(), key(account), number);
    if (current && settings.ValueExists(section(), kShown))
        settings.WriteString(section(), kShown, number);
}

std::optional<QString> NumberStore::stored(const IniFile &settings, const QString &key)
{
    if (!settings.ValueExists(section(), key))
        return std::nullopt;
    return settings.ReadString(section(), key, QString());
}

void NumberStore::putKey(IniFile &settings, const QString &key, const std::optional<QString> &number)
{
    if (number)
        settings.WriteString(section(), key, *number);
    else
        settings.DeleteKey(section(), key);
}
