/*
 * Supplies the kitchen ticket's view of an article and keeps it in known_ for the rest of the run.
 * find reads an article it has not seen with readArticle, which adds the recipe only when
 * printrezept is set. readTogether lets the database fetch several articles in one statement
 * before those finds. A missing or unreadable article yields an empty KitchenArticle, which is
 * cached like any other, so it is not read again in that run.
 */
#include "printing/kitchen_articles.h"

#include "platform/database.h"
#include "printing/kitchen_bound_text.h"
#include "tables/articles.h"

namespace {

QList<RecipeLine> readRecipe(Database& db, const QString& artnr)
{
    QList<RecipeLine> out;
    Rows rows = db.lookup({QStringLiteral("artzut"), QStringLiteral("zutaten")},
                          QStringLiteral("SELECT artzut.id, artzut.zutnr, zutbez, einheit, menge FROM artzut, zutaten "
                                         "WHERE artzut.zutnr = zutaten.zutnr AND artzut.artnr = ? "
                                         "ORDER BY artzut.zutnr "),
                          {KitchenBoundText(artnr)});
    while (rows.next()) {
        out.append({rows.number(QStringLiteral("menge")), rows.text(QStringLiteral("einheit")),
                    rows.text(QStringLiteral("zutbez"))});
    }
    // A failure part way through drops the lines already read, so a recipe is either whole or
    // empty.
    return rows.ok() ? out : QList<RecipeLine>();
}

KitchenArticle readArticle(Database& db, const QString& artnr)
{
    KitchenArticle a;
    using namespace Articles::Column;
    Rows rows = Articles::Read(db, KitchenBoundText(artnr), {kueartbez, schankanlcode, printrezept});
    if (!rows.ok() || !rows.next())
        return a;
    a.kitchenName = rows.text(kueartbez);
    a.dispenserCode = rows.text(schankanlcode);
    a.printRecipe = rows.flag(printrezept);
    // A read error after the row was found throws away the half-filled fields.
    if (!rows.ok())
        return {};
    if (a.printRecipe)
        a.recipe = readRecipe(db, artnr);
    return a;
}

}  // namespace

const KitchenArticle& KitchenArticles::find(const QString& artnr)
{
    auto it = known_.constFind(artnr);
    if (it == known_.constEnd())
        it = known_.insert(artnr, readArticle(db_, artnr));
    return *it;
}

void KitchenArticles::readTogether(const QStringList& artnrs)
{
    QStringList bound;
    for (const QString& artnr : artnrs)
        bound << KitchenBoundText(artnr);
    Articles::ReadTogether(db_, bound);
}
