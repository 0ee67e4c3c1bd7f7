#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

// The handheld rows of the main window and its status label, as data: the widgets show this model
// and write the operator's choices back into it; headless, configuration fills it.
class HandheldRows : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = 8;  // numbered 1..8, row n belongs to session slot n

    struct Row {
        QString numberLabel = QStringLiteral("#00000");
        QString padText;
        int waiterIndex = -1;  // into waiterChoices(); -1 = none
        bool beltPrinter = false;
    };

    explicit HandheldRows(QObject* parent = nullptr);

    const Row& row(int number) const;
    const QStringList& waiterChoices() const { return waiterChoices_; }
    // The row's waiter choice as shown ("kanr-name"); "" when none is chosen.
    QString waiterText(int number) const;
    const QString& statusText() const { return statusText_; }

    // The entries of every row's waiter choice; each row then shows the first entry (none if empty).
    void setWaiterChoices(const QStringList& choices);
    // The operator's choice; an index outside the entries clears it.
    void selectWaiter(int number, int index);
    void setBeltPrinter(int number, bool ticked);
    void setNumberLabel(int number, const QString& text);
    void setPadText(int number, const QString& text);
    void setStatusText(const QString& text);

signals:
    void rowChanged(int number);
    void waiterChoicesChanged();
    void waiterSelected(int number);  // also after setWaiterChoices, for every row
    void statusTextChanged(const QString& text);

private:
    Row& mutableRow(int number);

    std::array<Row, kRows> rows_{};
    QStringList waiterChoices_;
    QString statusText_ = QStringLiteral("Kein Orderman angemeldet.");
};
