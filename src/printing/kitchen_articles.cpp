#include "printing/kitchen_articles.h"

#include "platform/database.h"
#include "printing/kitchen_bound_text.h"

namespace {

QList<RecipeLine> readRecipe(Database& db, const QString& artnr)
{
    QList<RecipeLine> out;
    Rows rows = db.query(QStringLiteral("SELECT artzut.id, artzut.zutnr, zutbez, einheit, menge FROM artzut, zutaten "
                                        "WHERE artzut.zutnr = zutaten.zutnr AND artzut.artnr = ? "
                                        "ORDER BY artzut.zutnr "),
                         {KitchenBoundText(artnr)});
    while (rows.next()) {
        out.append({rows.number(QStringLiteral("menge")), rows.text(QStringLiteral("einheit")),
                    rows.text(QStringLiteral("zutbez"))});
    }
    return rows.ok() ? out : QList<RecipeLine>();
}

KitchenArticle readArticle(Database& db, const QString& artnr)
{
    KitchenArticle a;
    Rows rows = db.query(QStringLiteral("SELECT kueartbez, schankanlcode, printrezept FROM artikel WHERE artnr = ?"),
                         {KitchenBoundText(artnr)});
    if (!rows.ok() || !rows.next())
        return a;
    a.kitchenName = rows.text(QStringLiteral("kueartbez"));
    a.dispenserCode = rows.text(QStringLiteral("schankanlcode"));
    a.printRecipe = rows.flag(QStringLiteral("printrezept"));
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
