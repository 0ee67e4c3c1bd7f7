/*
 * Qt dialogs through which the simulator's user acts for a handheld. The logon, card-swipe,
 * ordercard and note dialogs run modally with exec and return nullopt on Cancel. ListDialog and
 * NumpadDialog are separate windows that delete themselves when closed and report their outcome
 * through a signal once finished. ListDialog shows a station list either as a single-choice list
 * or, for lists that take quantities, as a table of spin boxes. It turns the choice into 1-based
 * entry numbers with quantities.
 */
#include "handheld_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Ok accepts the dialog and Cancel rejects it. The box is a child of the dialog, which deletes it.
QDialogButtonBox* okCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// A pad the waiter writes on; the points are the note's drawing.
class ScribblePad final : public QWidget {
public:
    // The pad has a fixed 200×120 surface, and its points are in pad coordinates.
    explicit ScribblePad(QWidget* parent) : QWidget(parent) { setFixedSize(200, 120); }
    const QList<QPoint>& points() const { return points_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(Qt::black, 2));
        // Only the sampled points are drawn, not lines between them, so a fast stroke shows as
        // separate dots.
        painter.drawPoints(points_.constData(), int(points_.size()));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override { add(event); }
    void mouseMoveEvent(QMouseEvent* event) override { add(event); }

private:
    // Called on press and on move. Move events arrive only while a button is held, because mouse
    // tracking is left off.
    void add(QMouseEvent* event)
    {
        points_.append(event->position().toPoint());
        update();
    }
    QList<QPoint> points_;
};

}  // namespace

std::optional<LogonRequest> AskLogon(QWidget* parent, qint32 suggestedNumber)
{
    // The dialog is on the stack; every widget below is its child and goes with it when the
    // function returns.
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Log on a handheld"));
    auto* form = new QFormLayout(&dialog);
    auto* number = new QSpinBox(&dialog);
    number->setRange(1, 9999);
    number->setValue(suggestedNumber);
    auto* model = new QComboBox(&dialog);
    // These texts match the model table's names, so ModelFromName below always finds a model.
    model->addItems({QStringLiteral("MAX"), QStringLiteral("DON"), QStringLiteral("LEO")});
    auto* firmware = new QSpinBox(&dialog);
    firmware->setRange(0, 99999);
    firmware->setValue(201);
    auto* ordercard = new QCheckBox(QStringLiteral("Ordercard reader"), &dialog);
    auto* bluetooth = new QCheckBox(QStringLiteral("Bluetooth belt printer (MAX)"), &dialog);
    auto* cardReader = new QCheckBox(QStringLiteral("Card reader (MAX)"), &dialog);
    form->addRow(QStringLiteral("Number"), number);
    form->addRow(QStringLiteral("Model"), model);
    form->addRow(QStringLiteral("Firmware"), firmware);
    form->addRow(ordercard);
    form->addRow(bluetooth);
    form->addRow(cardReader);
    form->addRow(okCancel(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    LogonRequest request;
    request.handheld = number->value();
    request.model = *ModelFromName(model->currentText());
    const bool max = request.model == HandheldModel::Max;
    // Bluetooth and card reader are kept only for MAX; for DON or LEO they are false whatever was
    // ticked. The ordercard reader is kept for any model.
    request.devices = {firmware->value(), ordercard->isChecked(), max && bluetooth->isChecked(),
                       max && cardReader->isChecked()};
    return request;
}

std::optional<CardTracks> AskCardSwipe(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Swipe a card"));
    auto* form = new QFormLayout(&dialog);
    QLineEdit* tracks[3];
    // Fields Track 1 to 3; their texts are returned as UTF-8 bytes, each empty if left blank.
    for (int i = 0; i < 3; ++i) {
        tracks[i] = new QLineEdit(&dialog);
        form->addRow(QStringLiteral("Track %1").arg(i + 1), tracks[i]);
    }
    tracks[1]->setPlaceholderText(QStringLiteral("4111111111111111=2512"));
    form->addRow(new QLabel(QStringLiteral("Without sentinels; the reader adds them."), &dialog));
    form->addRow(okCancel(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return CardTracks{tracks[0]->text().toUtf8(), tracks[1]->text().toUtf8(), tracks[2]->text().toUtf8()};
}

std::optional<std::pair<qint32, QString>> AskOrdercard(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Ordercard"));
    auto* form = new QFormLayout(&dialog);
    auto* card = new QLineEdit(&dialog);
    auto* result = new QComboBox(&dialog);
    // Each item carries its result code as item data; that code is returned alongside the card
    // number.
    result->addItem(QStringLiteral("128 card read"), 128);
    result->addItem(QStringLiteral("0 time-out"), 0);
    result->addItem(QStringLiteral("1 cancelled"), 1);
    form->addRow(QStringLiteral("Card number"), card);
    form->addRow(QStringLiteral("Result"), result);
    form->addRow(okCancel(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{result->currentData().toInt(), card->text()};
}

std::optional<Note> AskNote(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Handwritten note"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* pad = new ScribblePad(&dialog);
    auto* text = new QLineEdit(&dialog);
    text->setPlaceholderText(QStringLiteral("Text"));
    layout->addWidget(pad);
    layout->addWidget(text);
    layout->addWidget(okCancel(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The drawing's points and the typed text are returned together; an untouched pad gives an
    // empty point list.
    return Note{pad->points(), text->text()};
}

// definition may be null. The dialog then shows a placeholder title and no entries, and Ok reports
// nothing chosen.
ListDialog::ListDialog(qint32 handheld, const QString& name, const ListDefinition* definition, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Handheld %1: list %2").arg(handheld).arg(name));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(definition ? definition->title : QStringLiteral("(list not defined in the station)"), this));
    const QList<ListEntry> entries = definition ? definition->entries : QList<ListEntry>{};
    // A list that takes quantities gets one table row per entry, each with a 0–99 spin box; any
    // other list gets a single-choice list.
    if (definition && definition->takesQuantities()) {
        quantities_ = new QTableWidget(int(entries.size()), 2, this);
        quantities_->setHorizontalHeaderLabels({QStringLiteral("Entry"), QStringLiteral("Quantity")});
        quantities_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int i = 0; i < entries.size(); ++i) {
            quantities_->setItem(i, 0, new QTableWidgetItem(entries[i].text));
            auto* quantity = new QSpinBox(quantities_);
            quantity->setRange(0, 99);
            quantities_->setCellWidget(i, 1, quantity);
        }
        layout->addWidget(quantities_);
    } else {
        single_ = new QListWidget(this);
        for (const ListEntry& e : entries)
            single_->addItem(e.opensList.isEmpty() ? e.text : e.text + QStringLiteral("  ▸"));
        // Double-clicking an entry accepts the dialog just as Ok does.
        connect(single_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        layout->addWidget(single_);
    }
    layout->addWidget(okCancel(this));
    // finished fires for Ok, Cancel and closing the window alike, so every way out emits chosen.
    connect(this, &QDialog::finished, this, &ListDialog::finishWith);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(280, 360);
}

// Entry numbers are 1-based rows. In single mode, selected row r gives {r + 1, 1}. In quantity
// mode, each row with quantity q > 0 gives {row + 1, q}; for example, 2 in row 0 and 1 in row 1
// give {1, 2}, {2, 1}. Cancel, or Ok with nothing selected or all quantities zero, gives an empty
// list.
void ListDialog::finishWith(int result)
{
    QList<ListSelectionEntry> entries;
    if (result == QDialog::Accepted && single_ && single_->currentRow() >= 0)
        entries.append({single_->currentRow() + 1, 1});
    if (result == QDialog::Accepted && quantities_) {
        for (int i = 0; i < quantities_->rowCount(); ++i) {
            // The constructor gave every cell in column 1 a QSpinBox, so the cast holds.
            const int quantity = static_cast<QSpinBox*>(quantities_->cellWidget(i, 1))->value();
            if (quantity > 0)
                entries.append({i + 1, quantity});
        }
    }
    emit chosen(entries);
}

NumpadDialog::NumpadDialog(qint32 handheld, const QString& prompt, QWidget* parent)
    : QDialog(parent), input_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Handheld %1: numpad").arg(handheld));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(prompt, this), 0, 0, 1, 3);
    layout->addWidget(input_, 1, 0, 1, 3);
    // Digits 1–9 fill rows 2–4, three to a row, and 0 goes below them. Place 10 gives row 2 + 10 /
    // 3 = 5 and column 10 % 3 = 1.
    for (int d = 0; d < 10; ++d) {
        auto* key = new QToolButton(this);
        key->setText(QString::number(d));
        key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Keys insert at the line edit's cursor, so typed and clicked digits mix.
        connect(key, &QToolButton::clicked, this, [this, d] { input_->insert(QString::number(d)); });
        const int place = d == 0 ? 10 : d - 1;
        layout->addWidget(key, 2 + place / 3, place % 3);
    }
    layout->addWidget(okCancel(this), 6, 0, 1, 3);
    // Cancel or closing the window reports an empty string. Ok reports the text as entered, which
    // may also be empty.
    connect(this, &QDialog::finished, this,
            [this](int result) { emit entered(result == QDialog::Accepted ? input_->text() : QString()); });
    setAttribute(Qt::WA_DeleteOnClose);
}
