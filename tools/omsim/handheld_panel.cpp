/*
 * Shows one handheld from the station: its display, a keypad or a menu-card keypad by model,
 * device buttons chosen by its devices, and a paper view for bluetooth handhelds. User actions
 * call BaseStation, and report() puts any error of the returned Outcome in the state label.
 * refresh() rereads the handheld, updates the widgets, then openDialogs() opens the list or numpad
 * the gateway asked for. The dialogs' results go back through the station.
 */
#include "handheld_panel.h"

#include "base_station.h"
#include "display_widget.h"
#include "handheld_dialogs.h"
#include "keypad_buttons.h"
#include "menu_card_keypad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

HandheldPanel::HandheldPanel(BaseStation& station, qint32 handheld, QWidget* parent)
    : QGroupBox(parent), station_(station), handheld_(handheld),
      display_(new DisplayWidget(station, handheld, this)), indicator_(new QLabel(this)),
      state_(new QLabel(this))
{
    // The constructor dereferences the handheld unchecked, so the station must already have it.
    const Handheld* h = station_.handheld(handheld_);
    setFixedWidth(kWidth);
    setTitle(QStringLiteral("Handheld %1 · %2").arg(handheld).arg(ModelName(h->model)));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(indicator_);
    head->addWidget(state_, 1);
    layout->addLayout(head);
    layout->addWidget(display_, 0, Qt::AlignHCenter);
    connect(display_, &DisplayWidget::buttonTouched, this, [this](qint32 code) { report(station_.touch(handheld_, code)); });
    connect(display_, &DisplayWidget::messageDismissed, this, [this] { station_.dismissMessage(handheld_); });

    // The kind of keypad is chosen once here from the model.
    if (h->isKeypad()) {
        keypad_ = new KeypadButtons(this);
        connect(keypad_, &KeypadButtons::entered, this, [this](const QByteArray& typed, quint8 terminator) {
            report(station_.pressKeys(handheld_, KeypadEntry(typed, terminator)));
        });
        layout->addWidget(keypad_);
    } else {
        menuCard_ = new MenuCardKeypad(this);
        connect(menuCard_, &MenuCardKeypad::keyPressed, this, [this](quint8 scancode) {
            // The key-code table is read at each press, so a table the gateway stores later takes
            // effect.
            report(station_.pressKeys(handheld_, MenuCardPress(scancode, station_.store().keyCodes)));
        });
        layout->addWidget(menuCard_);
    }

    auto* devices = new QGridLayout;
    int deviceButtons = 0;
    // Buttons fill rows of three in the order they are added. deviceButtons is captured by
    // reference, so the lambda must not outlive the constructor.
    const auto addDevice = [&](const QString& text, auto onClick) {
        auto* button = new QPushButton(text, this);
        connect(button, &QPushButton::clicked, this, onClick);
        devices->addWidget(button, deviceButtons / 3, deviceButtons % 3);
        ++deviceButtons;
    };
    if (h->devices.cardReader)
        addDevice(QStringLiteral("Card…"), [this] {
            if (const auto tracks = AskCardSwipe(this))
                report(station_.sendDeviceData(handheld_, CardSwipe(*tracks, quint8(QRandomGenerator::global()->bounded(256))),
                                               kCardReaderData));
        });
    if (h->devices.ordercardReader)
        addDevice(QStringLiteral("Ordercard…"), [this] {
            if (const auto read = AskOrdercard(this))
                report(station_.readOrdercard(handheld_, read->first, read->second));
        });
    addDevice(QStringLiteral("Note…"), [this] {
        if (const auto note = AskNote(this))
            report(station_.sendNote(handheld_, *note));
    });
    if (h->devices.bluetooth) {
        addDevice(QStringLiteral("Printed"), [this] {
            report(station_.sendDeviceData(handheld_, BeltPrinterResult(0, 0), kBeltPrinterData));
        });
        addDevice(QStringLiteral("Paper out"), [this] {
            // Status 1 with error 0x0102, which the reader sees as bytes 0x02 then 0x01.
            report(station_.sendDeviceData(handheld_, BeltPrinterResult(1, 0x0102), kBeltPrinterData));
        });
    }
    addDevice(QStringLiteral("Log off"), [this] { station_.logOff(handheld_); });
    layout->addLayout(devices);

    if (h->devices.bluetooth) {
        paper_ = new QPlainTextEdit(this);
        paper_->setReadOnly(true);
        paper_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 8));
        paper_->setFixedHeight(120);
        paper_->setPlaceholderText(QStringLiteral("belt printer paper"));
        layout->addWidget(paper_);
    }
    refresh();
}

void HandheldPanel::refresh(bool beep)
{
    const Handheld* h = station_.handheld(handheld_);
    // Returns without change when the station no longer has this handheld.
    if (!h)
        return;
    display_->update();
    if (menuCard_)
        menuCard_->showCard(station_.store().menuCard);
    QStringList state;
    if (h->cardReaderOn)
        state << QStringLiteral("card reader on");
    if (h->ordercardExpected)
        state << QStringLiteral("waiting for Ordercard");
    if (h->list)
        state << QStringLiteral("list ") + h->list->name;
    if (h->numpad)
        state << QStringLiteral("numpad");
    state_->setText(state.join(QStringLiteral(" · ")));
    indicator_->setText(QStringLiteral("●"));
    indicator_->setStyleSheet(beep ? QStringLiteral("color: #e07000") : QStringLiteral("color: #707070"));
    // The timer uses the label as its context, so it does not fire once the label is destroyed;
    // after 600 ms the dot goes back to gray.
    if (beep)
        QTimer::singleShot(600, indicator_, [label = indicator_] { label->setStyleSheet(QStringLiteral("color: #707070")); });
    // The paper is replaced and scrolled to the end only when its text changed, so a refresh does
    // not move the scroll position otherwise.
    if (paper_ && paper_->toPlainText() != h->paper.lines().join(u'\n')) {
        paper_->setPlainText(h->paper.lines().join(u'\n'));
        paper_->verticalScrollBar()->setValue(paper_->verticalScrollBar()->maximum());
    }
    openDialogs();
}

void HandheldPanel::openDialogs()
{
    const Handheld* h = station_.handheld(handheld_);
    // A list dialog opens when none is open or the gateway switched to another list name; the old
    // one is closed.
    if (h->list && (!listDialog_ || listDialogName_ != h->list->name)) {
        if (listDialog_)
            listDialog_->close();
        listDialogName_ = h->list->name;
        // The definition is looked up by name in the stored lists and passed as returned.
        listDialog_ = new ListDialog(handheld_, h->list->name, station_.store().lists.find(h->list->name), this);
        connect(listDialog_, &ListDialog::chosen, this, [this](const QList<ListSelectionEntry>& entries) {
            listDialog_ = nullptr;
            listDialogName_.clear();
            report(station_.chooseFromList(handheld_, entries));
        });
        listDialog_->show();
    }
    // The numpad opens only while none is open, so a changed prompt does not reopen it.
    if (h->numpad && !numpadDialog_) {
        numpadDialog_ = new NumpadDialog(handheld_, h->numpad->prompt, this);
        connect(numpadDialog_, &NumpadDialog::entered, this, [this](const QString& input) {
            numpadDialog_ = nullptr;
            report(station_.closeNumpad(handheld_, input));
        });
        numpadDialog_->show();
    }
}

// Success leaves the label as is; an error stays shown until the next refresh rewrites it.
void HandheldPanel::report(const Outcome& outcome)
{
    if (!outcome.ok())
        state_->setText(outcome.error);
}
