#include "UserDefaultsKey.h"

#include <QMetaEnum>

QString UserDefaultsKeys::keyString(UserDefaultsKey key)
{
    return QString::fromLatin1(QMetaEnum::fromType<UserDefaultsKey>().valueToKey(int(key)));
}
