#pragma once
#include <QString>

#include <optional>

// A Windows private-profile file ("[SECTION]" lines, "KEY=value" lines), read and written the way
// the suite's other programs expect: section and key names match without regard to case, values
// are trimmed, and a write changes only the one line it concerns, so comments, odd lines and the
// file's line ends survive. The file is ANSI text (code page 1252; UTF-8 when it starts with a
// byte-order mark), a value in matching quotation marks loses them, and the file is re-read on
// every call, as the Windows functions do, so edits by the installer are seen at once. A line
// starting with ";" or "#" is a comment.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // The value of the first matching key in the first matching section; empty when there is none.
    QString read(const QString& section, const QString& key) const;
    // As read, and tells a missing key (nullopt) from an empty one.
    std::optional<QString> find(const QString& section, const QString& key) const;

    // Replaces the value of an existing key, or adds the key (and the section) at the end.
    // Returns false when the file cannot be written.
    bool write(const QString& section, const QString& key, const QString& value) const;

private:
    QString path_;
};

// Reads a key; when it is missing or empty, writes `defaultValue` back into the file and returns it.
QString ReadIniValue(const IniFile& file, const QString& section, const QString& key,
                     const QString& defaultValue);
