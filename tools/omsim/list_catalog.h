#pragma once
#include <QList>
#include <QString>
#include <map>
#include <optional>

// One entry of a selection list. An entry that names another list (the group chooser's entries
// end in Chr(3), Chr(4) and the list name) opens that list instead of being chosen.
struct ListEntry {
    QString text;
    QString opensList;
    bool operator==(const ListEntry&) const = default;
};

struct ListDefinition {
    QString name;
    qint32 properties[4] = {0, 0, 0, 0};
    QString title;
    QList<ListEntry> entries;
    // Lists whose fourth property is set let the waiter choose several entries with a quantity
    // each; the others take one entry.
    bool takesQuantities() const { return properties[3] != 0; }
};

// The selection lists stored in the base station, built from BeginListDefinitions, BeginList,
// SetListProperties, AddText (title first, then one entry per CR-ended text) and EndList.
class ListCatalog {
public:
    void beginDefinitions() { lists_.clear(); open_.reset(); }
    void beginList(const QString& name);
    void setProperties(qint32 a, qint32 b, qint32 c, qint32 d);
    // False when no list is open: the text belongs on the display then.
    bool addText(const QString& text);
    void endList();

    bool isDefining() const { return open_.has_value(); }
    const ListDefinition* find(const QString& name) const;
    const std::map<QString, ListDefinition>& lists() const { return lists_; }

private:
    std::map<QString, ListDefinition> lists_;
    std::optional<ListDefinition> open_;
    bool titleRead_ = false;
    QString partialLine_;
};
