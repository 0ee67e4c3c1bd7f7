#pragma once
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>

// The menu-card keys the touch handhelds have learned (`omancodetab`): scancode to article (or
// article group). Written while a waiter teaches a key and from the station settings dialog.

struct LearnedKey {
    qint64 id = 0;
    QString scancode;
    QString artnr;
    QString artbez;
    bool operator==(const LearnedKey&) const = default;
};

struct LearnedKeys {
    Status read;
    QList<LearnedKey> keys;  // by id
};

namespace MenuCardKeys {

namespace Column {
inline const QString id = QStringLiteral("id");
inline const QString scancode = QStringLiteral("scancode");
inline const QString artnr = QStringLiteral("artnr");
inline const QString artbez = QStringLiteral("artbez");
}  // namespace Column

// Every column above, for the schema check.
const QStringList& Columns();

// The artnr of a key whose article is still being chosen.
inline const QString kPlaceholder = QStringLiteral("XXX");

LearnedKeys ReadAll(Database& db);
// The artnr column of the key's rows, by id.
Rows ReadArticles(Database& db, const QString& scancode);

// The key is being learned: a placeholder row until its article is chosen.
Status InsertPlaceholder(Database& db, const QString& scancode);
// The chosen article replaces the key's placeholder. NotFound: the placeholder is gone (the key
// was deleted meanwhile); nothing is written.
Status AssignArticle(Database& db, const QString& scancode, const QString& artnr, const QString& artbez);
Status DropPlaceholder(Database& db, const QString& scancode);
// Every placeholder, of every key: learning left unfinished by an earlier run.
Status DropAllPlaceholders(Database& db);

// The key becomes unassigned: its next press starts learning again.
Status Delete(Database& db, qint64 id);

}  // namespace MenuCardKeys
