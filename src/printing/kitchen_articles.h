#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One ingredient line of a recipe printed under a position.
struct RecipeLine {
    double quantity = 0;
    QString unit;
    QString name;
};

// What a kitchen ticket needs of an article from `artikel`, `artzut` and `zutaten`.
struct KitchenArticle {
    QString kitchenName;    // kueartbez
    QString dispenserCode;  // schankanlcode
    bool printRecipe = false;
    QList<RecipeLine> recipe;  // read only when printRecipe
};

// Articles looked up once per run. An article that cannot be read (gone, or a database failure)
// prints with its order text and without dispenser or recipe.
class KitchenArticles {
public:
    explicit KitchenArticles(Database& db) : db_(db) {}
    const KitchenArticle& find(const QString& artnr);
    // The articles a run will find, read with one statement (where the database keeps lookups).
    void readTogether(const QStringList& artnrs);

private:
    Database& db_;
    QHash<QString, KitchenArticle> known_;
};
