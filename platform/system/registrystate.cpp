// Per-user values on QSettings (INI), with case-blind keys and value names.
#include "platform/system/registrystate.h"

#include <QSettings>

#include <memory>
#include <optional>

namespace platform {

namespace {

QString &overridePath()
{
    static QString path;
    return path;
}

// Opened anew for each operation, so a path given to setFilePath() applies from the next call on.
std::unique_ptr<QSettings> open()
{
    if (!overridePath().isEmpty())
        return std::make_unique<QSettings>(overridePath(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tulvermark"),
                                       QStringLiteral("Tulvermark"));
}

QString normalizedName(const QString &name)
{
    // QSettings needs a non-empty key, so the nameless value gets a fixed name. Slashes would
    // create sub-groups and become underscores: "A/B" is stored as "a_b", the same value as "A_B".
    if (name.isEmpty())
        return QStringLiteral("(default)");
    QString n = name.toLower();
    n.replace(u'/', u'_').replace(u'\\', u'_');
    return n;
}

QString fullName(const QString &key, const QString &name)
{
    const QString k = RegistryState::normalizedKey(key);
    // Key "Software\Tulvermark\" with name "Checked" gives "software/tulvermark/checked"; an empty
    // key puts the value at the top level.
    return k.isEmpty() ? normalizedName(name) : k + u'/' + normalizedName(name);
}

bool keyExistsIn(QSettings &s, const QString &normalizedKey)
{
    if (normalizedKey.isEmpty())
        return true;
    // The group must be closed again, because write() uses the same object afterwards and its full
    // name would otherwise be nested under this group.
    s.beginGroup(normalizedKey);
    const bool exists = !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
    s.endGroup();
    return exists;
}

bool write(const QString &key, const QString &name, const QVariant &value, bool create)
{
    const auto s = open();
    if (!s->isWritable())
        return false;
    if (!create && !keyExistsIn(*s, RegistryState::normalizedKey(key)))
        return false;
    s->setValue(fullName(key, name), value);
    // setValue() reports nothing and may delay the write; sync() forces it out so that status()
    // can tell whether it succeeded.
    s->sync();
    return s->status() == QSettings::NoError;
}

std::optional<int> readNumber(const QString &key, const QString &name)
{
    const QVariant v = open()->value(fullName(key, name));
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    // Goes through text because an INI file gives values back as text. " 12 " yields 12; "12a", an
    // empty text or a number too large for int counts as no number.
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int readNumberOrThrow(const QString &key, const QString &name)
{
    if (const auto n = readNumber(key, name))
        return *n;
    // Both names are filled in by one arg() call, so a "%2" inside the value name is not replaced
    // in turn.
    throw RegistryError(QStringLiteral("Registerwaarde \"%1\" onder \"%2\" ontbreekt of is geen getal")
                            .arg(name, key)
                            .toStdString());
}

} // namespace

void RegistryState::setFilePath(const QString &path)
{
    overridePath() = path;
}

QString RegistryState::filePath()
{
    return open()->fileName();
}

QString RegistryState::normalizedKey(const QString &key)
{
    QString k = key;
    k.replace(u'\\', u'/');
    // Dropping empty parts removes leading, trailing and doubled separators, so "\A\\B\" and "a/b"
    // are the same key.
    return k.split(u'/', Qt::SkipEmptyParts).join(u'/').toLower();
}

bool RegistryState::keyExists(const QString &key)
{
    const auto s = open();
    return keyExistsIn(*s, normalizedKey(key));
}

bool RegistryState::valueExists(const QString &key, const QString &name)
{
    return open()->contains(fullName(key, name));
}

bool RegistryState::writeString(const QString &key, const QString &name, const QString &text, bool create)
{
    return write(key, name, text, create);
}

bool RegistryState::writeInteger(const QString &key, const QString &name, int value, bool create)
{
    return write(key, name, value, create);
}

bool RegistryState::writeBool(const QString &key, const QString &name, bool value, bool create)
{
    // Stored as 1 or 0 because readBool() parses a number; the text "true" would count as not
    // numeric.
    return write(key, name, value ? 1 : 0, create);
}

QString RegistryState::readString(const QString &key, const QString &name, const QString &defaultValue)
{
    const QVariant v = open()->value(fullName(key, name));
    // A stored empty text is a valid value and is returned as such, not replaced by the default.
    return v.isValid() ? v.toString() : defaultValue;
}

int RegistryState::readInteger(const QString &key, const QString &name, int defaultValue)
{
    return readNumber(key, name).value_or(defaultValue);
}

bool RegistryState::readBool(const QString &key, const QString &name, bool defaultValue)
{
    const auto n = readNumber(key, name);
    // Any number other than 0 is true, so -1 counts as well.
    return n ? *n != 0 : defaultValue;
}

bool Reg_WriteString(const QString &key, const QString &name, const QString &text, bool create)
{
    return RegistryState::writeString(key, name, text, create);
}

bool Reg_WriteBool(const QString &key, const QString &name, bool value, bool create)
{
    return RegistryState::writeBool(key, name, value, create);
}

bool Reg_WriteInteger(const QString &key, const QString &name, int value, bool create)
{
    return RegistryState::writeInteger(key, name, value, create);
}

QString Reg_ReadString(const QString &key, const QString &name)
{
    return RegistryState::readString(key, name);
}

bool Reg_ReadBool(const QString &key, const QString &name)
{
    // Unlike RegistryState::readBool() there is no default to fall back on, so callers must handle
    // RegistryError or check first.
    return readNumberOrThrow(key, name) != 0;
}

int Reg_ReadInteger(const QString &key, const QString &name)
{
    return readNumberOrThrow(key, name);
}

bool Reg_KeyExists(const QString &key)
{
    return RegistryState::keyExists(key);
}

QString RegKeyVoor(const QString &ownerName, const QString &controlName)
{
    // Case and backslashes are left as they are; fullName() and keyExists() normalize the key when
    // it is used.
    return DEFAULT_ROOT + ownerName + u'\\' + controlName;
}

} // namespace platform
