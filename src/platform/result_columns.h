#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The columns of a result: each one's name, and the kind it was declared with, which says what a
// Null in it reads as (Rows::value).
class ResultColumns {
public:
    void append(const QString& name, int kind)
    {
        names_ << name;
        kinds_ << kind;
    }
    void setKind(qsizetype column, int kind) { kinds_[column] = kind; }

    qsizetype size() const { return names_.size(); }
    int kind(qsizetype column) const { return kinds_.value(column, QMetaType::UnknownType); }

    // The column called `name`, in any case; -1 when there is none. Callers spell a column as the
    // statement does, so the exact spelling is tried first: it costs no case folding.
    int indexOf(const QString& name) const
    {
        for (qsizetype i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                return int(i);
        for (qsizetype i = 0; i < names_.size(); ++i)
            if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

private:
    QStringList names_;
    QList<int> kinds_;
};
