/*
 * Books the stock of sold positions. SaleStock handles one position: it takes the article's own
 * stock at once, behind a savepoint inside a transaction, and queues the ingredient takes and
 * stock-log rows of its recipe and side dishes in a shared SaleStockLog, while an ingredient
 * article (typ 1) takes and logs its ingredient directly. SaleStockLog::write runs the queued
 * takes and inserts the queued rows once all positions are through. ReadSaleStockTogether, called
 * first, reads the same articles, recipes, side-dish lines, ingredients and suppliers in batches
 * so the per-position lookups can be answered from memory.
 */
#include "booking/stock_movements.h"

#include "booking/booking_context.h"
#include "booking/side_dish_list.h"
#include "common/sql_values.h"
#include "platform/database.h"
#include "platform/insert_rows.h"
#include "platform/transaction.h"
#include "tables/articles.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

// Savepoint name used by decrementArticle, so a refused article update is undone without aborting
// the booking's transaction.
const QString kSavepoint = QStringLiteral("gw_artikel_bestand");

// The lookups of a position's stock: each read `head = ?` alone, or a booking's together with
// `head IN (...)` (ReadSaleStockTogether). Each selects its key, which the reads together sort by.
const QString kRecipeHead = QStringLiteral("SELECT artnr, zutnr, menge FROM artzut WHERE artnr");
const QString kSideDishHead = QStringLiteral("SELECT belnr, zutnr, menge FROM belzut WHERE belnr");
const QString kIngredientHead = QStringLiteral("SELECT zutnr, typ, zutbez, linr FROM zutaten WHERE zutnr");
const QString kSupplierHead = QStringLiteral("SELECT linr, name1 FROM lief WHERE linr");
// Only the recipe and side-dish reads take this tail, so their lines come in id order.
const QString kByLine = QStringLiteral(" ORDER BY id");

// The tail follows the placeholder: alone(kRecipeHead, kByLine) gives "... WHERE artnr = ? ORDER
// BY id".
QString alone(const QString& head, const QString& tail = {}) { return head + QStringLiteral(" = ?") + tail; }

// Where an ingredient movement comes from; it numbers the failure texts.
enum class Source { IngredientArticle = 0, Recipe = 1, SideDish = 2 };

// One recipe or side-dish line: its ingredient and the quantity taken for one unit sold.
struct RecipeLine {
    qint64 zutnr;
    double menge;
};

// Stock quantities are kept to six decimals, so 0.1 × 2 × 3 books 0.6 and not 0.6000000000000001.
double stockQuantity(double q) { return std::round(q * 1e6) / 1e6; }

Status prefixed(const Status& r, const QString& prefix) { return r.withText(prefix + r.text()); }

// Numbers the text by the Source value, so a failing side dish reads "... Zutaten-Bestände 2: ".
QString updateFailure(Source s)
{
    return QStringLiteral("Fehler beim Aktualisieren der Zutaten-Bestände %1: ").arg(int(s));
}

QString logFailure(Source s) { return QStringLiteral("Fehler beim Speichern des Lagerprotokolls %1: ").arg(int(s)); }

// Books one position: out_ gathers its result and operator messages, and the shared log_ receives
// the takes and rows that are written later.
class SaleStock {
public:
    // The timestamp literal is built once in the connection's dialect and spliced into each log
    // row's SQL text instead of being bound.
    SaleStock(const BookingContext& ctx, qint32 bunr, const QDateTime& bookedAt, const StockPosition& position,
              SaleStockLog& log)
        : ctx_(ctx), db_(ctx.db), bunr_(bunr), stamp_(StampLiteral(bookedAt, ctx.db.dialect())), position_(position),
          log_(log)
    {
    }

    StockOutcome run()
    {
        using namespace Articles::Column;
        Rows article = Articles::Read(db_, position_.artnr, {typ, lagfue, zutnr});
        if (!article.ok())
            return fail(prefixed(article.status(), QStringLiteral("lagio:") + kCrLf));
        // An unknown article is not a failure: kind and ingredient stay 0 and ownStock false, so
        // it takes the recipe path without an article decrement.
        const bool found = article.next();
        const qint64 kind = found ? article.integer(typ) : 0;
        const bool ownStock = found && article.flag(lagfue);
        const qint64 ingredient = found ? article.integer(zutnr) : 0;
        // Checked again because stepping to the row can fail as well as the query.
        if (!article.ok())
            return fail(prefixed(article.status(), QStringLiteral("lagio:") + kCrLf));

        Status r;
        // Ingredient articles move volgew thousandths of their ingredient, so volgew 250 takes
        // 0.25; the position's menge is not used on this path.
        if (kind == 1)
            r = moveIngredient(ingredient, position_.volgew / 1000.0, Source::IngredientArticle);
        else
            r = moveArticleAndRecipe(ownStock);
        // Side dishes move only after the main movement succeeded and when belnrinfo is not blank.
        if (r.ok() && !position_.belnrinfo.trimmed().isEmpty())
            r = moveSideDishes();
        out_.result = r;
        return out_;
    }

private:
    StockOutcome fail(Status r)
    {
        out_.result = std::move(r);
        return out_;
    }

    Status moveArticleAndRecipe(bool ownStock)
    {
        // The article's row is logged with the negated quantity (menge 3 logs -3) even when
        // decrementArticle could not update the stock.
        if (ownStock) {
            decrementArticle();
            log_.articleRows << InsertRow{
                QStringLiteral("( ") + stamp_ + QStringLiteral(" , ? , ? , ? , ? , ? , 'VERKAUF' )"),
                {bunr_, NonNullText(position_.artnr), NonNullText(position_.artbez.left(60)), -double(position_.menge),
                 ctx_.waiter.kanr}};
        }
        std::vector<RecipeLine> recipe;
        // The whole recipe is read before any ingredient moves; the first failing ingredient stops
        // the rest.
        if (Status r = readLines(QStringLiteral("artzut"), alone(kRecipeHead, kByLine), position_.artnr, &recipe);
            !r.ok())
            return prefixed(r, updateFailure(Source::Recipe));
        for (const RecipeLine& line : recipe) {
            if (Status r = moveIngredient(line.zutnr, line.menge * position_.menge, Source::Recipe); !r.ok())
                return r;
        }
        return Status::success();
    }

    // The one movement that may fail without failing the booking (a locked or refused article row).
    void decrementArticle()
    {
        // Inside the booking's transaction a savepoint keeps a refused row from spoiling it.
        std::optional<Transaction> guard;
        // Outside a transaction the update runs on its own and needs no savepoint.
        if (db_.inTransaction())
            guard.emplace(db_, kSavepoint);
        Status r = guard ? guard->begun() : Status::success();
        if (r.ok())
            r = Articles::TakeFromStock(db_, position_.artnr, double(position_.menge));
        if (r.ok() && guard)
            r = guard->commit();
        guard.reset();
        // A failure only becomes an operator message; out_.result is left alone, so the booking
        // goes on.
        if (!r.ok())
            out_.operatorMessages << QStringLiteral("Artikelbestand für Artikel ") + position_.artnr
                                         + QStringLiteral(" nicht aktualisiert. Bitte manuell korrigieren.") + kCrLf
                                         + r.text();
    }

    Status moveSideDishes()
    {
        const auto dishes = ParseSideDishList(position_.belnrinfo);
        // A list that does not parse fails the booking with its raw text in the message.
        if (!dishes)
            return Status::outOfRange(updateFailure(Source::SideDish)
                                              + QStringLiteral("Beilagenliste unlesbar: ") + position_.belnrinfo);
        for (const SideDish& dish : *dishes) {
            std::vector<RecipeLine> lines;
            if (Status r = readLines(QStringLiteral("belzut"), alone(kSideDishHead, kByLine), dish.belnr, &lines);
                !r.ok())
                return prefixed(r, updateFailure(Source::SideDish));
            for (const RecipeLine& line : lines) {
                // Line quantity times side-dish count times position quantity: 0.05 per dish, "2x"
                // on the list and 4 sold take 0.4.
                const double quantity = line.menge * dish.count * position_.menge;
                if (Status r = moveIngredient(line.zutnr, quantity, Source::SideDish); !r.ok())
                    return r;
            }
        }
        return Status::success();
    }

    // Read whole before the updates: an engine may not keep a result open beside a second statement.
    Status readLines(const QString& table, const QString& sql, const QVariant& key, std::vector<RecipeLine>* lines)
    {
        Rows rows = db_.lookup({table}, sql, {key});
        // Columns are read by name, so the lookup heads must keep selecting zutnr and menge.
        while (rows.next())
            lines->push_back({rows.integer("zutnr"), rows.number("menge")});
        return rows.status();
    }

    // Missing ingredient or supplier rows leave typ and linr 0 and the names empty without
    // failing. Recipe and side-dish sources queue the take and a log row with the waiter's name in
    // log_; an ingredient article runs its update and insert at once, without kaname.
    Status moveIngredient(qint64 zutnr, double rawQuantity, Source source)
    {
        const double quantity = stockQuantity(rawQuantity);
        qint64 typ = 0, linr = 0;
        QString zutbez, liname;
        // No table to forget it by: a booking changes an ingredient's stock, never what is read here,
        // so an ingredient in several positions is read once.
        Rows ingredient = db_.lookup({}, alone(kIngredientHead), {zutnr});
        if (ingredient.next()) {
            typ = ingredient.integer("typ");
            zutbez = ingredient.text("zutbez");
            linr = ingredient.integer("linr");
        }
        if (!ingredient.ok())
            return prefixed(ingredient.status(), updateFailure(source));
        Rows supplier = db_.lookup({QStringLiteral("lief")}, alone(kSupplierHead), {linr});
        if (supplier.next())
            liname = supplier.text("name1");
        if (!supplier.ok())
            return prefixed(supplier.status(), updateFailure(source));

        // bestand minus the rounded quantity; both binds travel with the statement whether it runs
        // now or with the booking's other takes.
        const SqlWrite take{QStringLiteral("UPDATE zutaten SET  bestand = bestand - ? WHERE zutnr = ?"),
                            {quantity, zutnr}};
        const bool withWaiterName = source != Source::IngredientArticle;
        if (withWaiterName) {  // taken with the booking's others
            (source == Source::Recipe ? log_.recipeTakes : log_.sideDishTakes) << take;
        } else if (const Status updated = db_.exec(take.sql, take.binds); !updated.ok()) {
            return prefixed(updated, updateFailure(source));
        }

        // The binds follow the column order between datumzeit, which comes from stamp_, and txt,
        // which is the literal 'VERKAUF'; names are cut to 60 characters, the waiter's to 30.
        QVariantList binds{bunr_, typ, zutnr, NonNullText(zutbez.left(60)), -quantity, ctx_.waiter.kanr};
        if (withWaiterName)
            binds << NonNullText(ctx_.waiter.name.left(30));
        binds << linr << NonNullText(liname.left(60));
        const QString columns = withWaiterName
                                    ? QStringLiteral("datumzeit, bunr, typ, zutnr, zutbez, menge, kanr, kaname, linr, liname, txt")
                                    : QStringLiteral("datumzeit, bunr, typ, zutnr, zutbez, menge, kanr, linr, liname, txt");
        // Nine placeholders with the waiter name, eight without, matching the binds built above.
        const QString marks = withWaiterName ? QStringLiteral(" , ? , ? , ? , ? , ? , ? , ? , ? , ? , 'VERKAUF' ) ")
                                             : QStringLiteral(" , ? , ? , ? , ? , ? , ? , ? , ? , 'VERKAUF' ) ");
        if (withWaiterName) {  // the recipe's and side dishes' rows go in with the booking's others
            log_.ingredientRows << InsertRow{QStringLiteral("( ") + stamp_ + marks, binds};
            // Kept parallel to ingredientRows, so write can name the source of the row that failed
            // by its index.
            log_.ingredientFailurePrefixes << logFailure(source);
            return Status::success();
        }
        const Status logged = db_.exec(
            QStringLiteral("INSERT INTO lagiozut ( ") + columns + QStringLiteral(" ) VALUES ( ") + stamp_ + marks, binds);
        return logged.ok() ? logged : prefixed(logged, logFailure(source));
    }

    // All references: the context, position and log must outlive run(), which BookSaleStock calls
    // on a temporary.
    const BookingContext& ctx_;
    Database& db_;
    qint32 bunr_;
    QString stamp_;
    const StockPosition& position_;
    SaleStockLog& log_;
    StockOutcome out_;
};

}  // namespace

namespace {

// The integer column `column` of every row of the lookup, added to `values` once each.
void collect(Database& db, const QStringList& tables, const QString& sql, const QVariant& key, const QString& column,
             QVariantList* values)
{
    // Goes through db.lookup, so inside ReadOnce it reuses the batched read; an ingredient in two
    // recipes is added once.
    Rows rows = db.lookup(tables, sql, {key});
    while (rows.next()) {
        const QVariant value = rows.integer(column);
        if (!values->contains(value))
            *values << value;
    }
}

}  // namespace

// The batches follow the lookup chain: articles, recipes and side-dish lines first, then the
// ingredients they name, then those ingredients' suppliers, since each level's keys come from
// reading the level before.
void ReadSaleStockTogether(Database& db, const QList<StockPosition>& positions)
{
    // Without a ReadOnce scope nothing batched here would be reused.
    if (!db.readsOnce())
        return;
    QStringList artnrs;
    QVariantList belnrs;
    for (const StockPosition& p : positions) {
        if (!artnrs.contains(p.artnr))
            artnrs << p.artnr;
        // A side-dish list that does not parse adds nothing here; BookSaleStock refuses it later.
        for (const SideDish& dish : ParseSideDishList(p.belnrinfo).value_or(std::vector<SideDish>{})) {
            if (!belnrs.contains(dish.belnr))
                belnrs << dish.belnr;
        }
    }
    // Each read unchecked: what it missed is read alone later, with its own failure. The reads
    // after one go from memory where it went through, so none is made twice.
    Articles::ReadTogether(db, artnrs);
    const QVariantList articleKeys(artnrs.cbegin(), artnrs.cend());
    (void)db.lookupTogether({QStringLiteral("artzut")}, kRecipeHead, QStringLiteral("artnr"), articleKeys, kByLine);
    (void)db.lookupTogether({QStringLiteral("belzut")}, kSideDishHead, QStringLiteral("belnr"), belnrs, kByLine);

    QVariantList zutnrs;
    for (const QString& artnr : std::as_const(artnrs)) {
        using namespace Articles::Column;
        Rows article = Articles::Read(db, artnr, {typ, zutnr});
        // Mirrors run(): a typ 1 article adds its own zutnr, any other or unknown article the
        // ingredients of its recipe.
        if (!(article.next() && article.integer(typ) == 1))
            collect(db, {QStringLiteral("artzut")}, alone(kRecipeHead, kByLine), artnr, QStringLiteral("zutnr"), &zutnrs);
        else if (!zutnrs.contains(article.integer(zutnr)))
            zutnrs << article.integer(zutnr);
    }
    for (const QVariant& belnr : std::as_const(belnrs))
        collect(db, {QStringLiteral("belzut")}, alone(kSideDishHead, kByLine), belnr, QStringLiteral("zutnr"), &zutnrs);
    (void)db.lookupTogether({}, kIngredientHead, QStringLiteral("zutnr"), zutnrs);

    QVariantList linrs;
    for (const QVariant& zutnr : std::as_const(zutnrs))
        collect(db, {}, alone(kIngredientHead), zutnr, QStringLiteral("linr"), &linrs);
    (void)db.lookupTogether({QStringLiteral("lief")}, kSupplierHead, QStringLiteral("linr"), linrs);
}

StockOutcome BookSaleStock(const BookingContext& ctx, qint32 bunr, const QDateTime& bookedAt,
                           const StockPosition& position, SaleStockLog& log)
{
    return SaleStock(ctx, bunr, bookedAt, position, log).run();
}

// Order: recipe takes, side-dish takes, lagio rows, lagiozut rows, each step only after the ones
// before succeeded. All lists are cleared on success and failure alike, so the log is empty
// afterwards.
Status SaleStockLog::write(Database& db)
{
    static const QString articleHead =
        QStringLiteral("INSERT INTO lagio ( datumzeit, bunr, artnr, artbez, menge, kanr, txt ) VALUES ");
    static const QString ingredientHead = QStringLiteral("INSERT INTO lagiozut ( datumzeit, bunr, typ, zutnr, zutbez, "
                                                         "menge, kanr, kaname, linr, liname, txt ) VALUES ");
    const auto take = [&db](const QList<SqlWrite>& takes, Source source) {
        const Status taken = db.execTogether(takes);
        return taken.ok() ? taken : prefixed(taken, updateFailure(source));
    };
    Status r = take(recipeTakes, Source::Recipe);
    if (r.ok())
        r = take(sideDishTakes, Source::SideDish);
    if (r.ok()) {
        r = InsertAllRows(db, QStringLiteral("gw_lagio"), articleHead, articleRows);
        if (!r.ok())
            r = prefixed(r, QStringLiteral("lagio:") + kCrLf);
    }
    // Stays -1 unless InsertAllRows names the failing row; then that row's source prefix goes
    // before the text, as a direct insert would have had it.
    qsizetype failedRow = -1;
    if (r.ok())
        r = InsertAllRows(db, QStringLiteral("gw_lagiozut"), ingredientHead, ingredientRows, &failedRow);
    if (!r.ok() && failedRow >= 0)
        r = prefixed(r, ingredientFailurePrefixes[failedRow]);
    recipeTakes.clear();
    sideDishTakes.clear();
    articleRows.clear();
    ingredientRows.clear();
    ingredientFailurePrefixes.clear();
    return r;
}
