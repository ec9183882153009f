#pragma once
// Small per-user values kept between sessions ("the registry"): an INI file
// under the user's config folder (Tulvermark/Tulvermark.ini), with keys such as
// "software\Tulvermark\frmMain\cbNalevering" and value names such as "checked".
// Key parts and value names are compared without regard to case, so a value
// saved as "itemIndex" is found as "Itemindex"; both separators \ and / work.
// Writes report failure only through their result.
#include <QString>

#include <stdexcept>

namespace platform {

// The base key of all form states and of the interchange counter "Teller".
inline const QString DEFAULT_ROOT = QStringLiteral("software\\Tulvermark\\");

// A missing or non-numeric integer or boolean value that was read anyway.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RegistryState {
public:
    // Keep the values in this INI file instead (tests, portable set-ups);
    // empty returns to the user's config folder.
    static void setFilePath(const QString &path);
    static QString filePath();

    // "Software\Tulvermark\frmMain\" -> "software/tulvermark/frmmain".
    static QString normalizedKey(const QString &key);

    // A key exists once a value was written under it or under a sub-key.
    static bool keyExists(const QString &key);
    static bool valueExists(const QString &key, const QString &name);

    // With `create` false a missing key is not made and the result is false.
    static bool writeString(const QString &key, const QString &name, const QString &text, bool create = true);
    static bool writeInteger(const QString &key, const QString &name, int value, bool create = true);
    static bool writeBool(const QString &key, const QString &name, bool value, bool create = true);

    // The default when the value is missing (or, for numbers, not a number).
    static QString readString(const QString &key, const QString &name, const QString &defaultValue = {});
    static int readInteger(const QString &key, const QString &name, int defaultValue);
    static bool readBool(const QString &key, const QString &name, bool defaultValue);
};

// The routines under the names the program uses.
bool Reg_WriteString(const QString &key, const QString &name, const QString &text, bool create);
bool Reg_WriteBool(const QString &key, const QString &name, bool value, bool create);
bool Reg_WriteInteger(const QString &key, const QString &name, int value, bool create);
// Empty when missing.
QString Reg_ReadString(const QString &key, const QString &name);
// Throw RegistryError when the value is missing or no number.
bool Reg_ReadBool(const QString &key, const QString &name);
int Reg_ReadInteger(const QString &key, const QString &name);
bool Reg_KeyExists(const QString &key);

// A control's form-state key: DEFAULT_ROOT + owner + "\" + control.
QString RegKeyVoor(const QString &ownerName, const QString &controlName);

} // namespace platform
