/*
 * Collects selection lists from a series of calls: beginList opens a list, setProperties and
 * addText fill it, and endList files it under its name, replacing any earlier list with that name.
 * addText keeps an unfinished tail in partialLine_, so a line split over several texts is joined
 * before use. The first complete line becomes the title and every later one an entry. Calls made
 * while no list is open change nothing, and addText reports them by returning false.
 */
#include "list_catalog.h"

#include <QStringList>

namespace {

ListEntry entryFrom(const QString& line)
{
    // Chr(3) separates the entry text from the name of the list it opens, and a Chr(4) right after
    // it is dropped.
    const qsizetype link = line.indexOf(QChar(3));
    if (link < 0)
        return {line, {}};
    QString target = line.mid(link + 1);
    if (target.startsWith(QChar(4)))
        target.remove(0, 1);
    return {line.left(link), target};
}

}  // namespace

void ListCatalog::beginList(const QString& name)
{
    if (open_)
        endList();  // a list never ended is kept as far as it came
    open_ = ListDefinition{};
    open_->name = name;
    titleRead_ = false;
    partialLine_.clear();
}

void ListCatalog::setProperties(qint32 a, qint32 b, qint32 c, qint32 d)
{
    if (!open_)
        return;
    open_->properties[0] = a;
    open_->properties[1] = b;
    open_->properties[2] = c;
    open_->properties[3] = d;
}

bool ListCatalog::addText(const QString& text)
{
    if (!open_)
        return false;
    // A line may come in several texts; CR ends it.
    const QStringList pieces = (partialLine_ + text).split(u'\r');
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        if (!titleRead_) {
            open_->title = pieces[i];
            titleRead_ = true;
        } else {
            open_->entries.append(entryFrom(pieces[i]));
        }
    }
    partialLine_ = pieces.last();
    return true;
}

void ListCatalog::endList()
{
    if (!open_)
        return;
    if (!partialLine_.isEmpty())
        addText(QStringLiteral("\r"));
    const QString name = open_->name;
    lists_[name] = std::move(*open_);
    open_.reset();
}

const ListDefinition* ListCatalog::find(const QString& name) const
{
    const auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : &it->second;
}
