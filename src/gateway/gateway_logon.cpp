// Device log-on of the three handheld models: session slot, device report, row of the main window,
// welcome screen with menu card and selection lists, first screen.
#include "gateway/gateway.h"

#include "common/number_value.h"
#include "gateway/handheld_rows.h"
#include "gateway/handheld_work.h"
#include "wire/screen_scope.h"

namespace {

// Gives the German "Ja"/"Nein" used in the device report lines.
QString yesNo(bool yes) { return yes ? QStringLiteral("Ja") : QStringLiteral("Nein"); }

}  // namespace

// The session is complete before the first status line, so nothing that runs while the log-on
// is reported can find the handheld unregistered.
HandheldSession* Gateway::registerHandheld(qint32 h, const Logon& logon)
{
    // FindSession gives 0 for a handheld with no session and the slot otherwise (slot 1 for the
    // first handheld in the tests). It is read before slotFor, so it describes the state before
    // this log-on.
    const bool again = sessions_.FindSession(h) != 0;
    const int slot = sessions_.slotFor(h);
    // 0 means no slot is free. The callers then refuse the handheld, after its first status lines
    // have been written.
    if (!slot)
        return nullptr;
    HandheldSession& session = sessions_.at(slot);
    // The order work sees the old session before it is wiped. The repeated log-on test expects the
    // old learning scancode "17" to arrive here.
    if (again)
        s_.work.LogonAgain(session);
    // Reset to defaults: the table goes back to 0 and learning is emptied. Only the handheld
    // number, the row and the link fields set below are filled in again.
    session = HandheldSession{};
    session.handheld = h;
    session.row = slot;
    // Any model other than "LEO" is stored as "MAX", so a DON session reads "MAX".
    session.link.model = logon.model == u"LEO" ? QStringLiteral("LEO") : QStringLiteral("MAX");
    // The belt printer is used only if the handheld has bluetooth and its row's box is ticked. A
    // ticked box without bluetooth, or bluetooth without the box, leaves it off.
    session.link.beltPrinterInUse = logon.bluetooth && s_.rows.row(slot).beltPrinter;
    // The number comes from the row's waiter text. "1-Anna" gives 1.0, and an empty text gives
    // 0.0, as the test with no waiters expects.
    session.link.waiterNumber = NumberValue(s_.rows.waiterText(slot));
    session.link.cardReader = logon.cardReader;
    session.link.ordercardReader = logon.ordercardReader;
    return &session;
}

// No ninth handheld: every row of the main window is taken. The others go on undisturbed.
void Gateway::refuse(qint32 h, const QString& model)
{
    logStatus(QStringLiteral("Orderman %1 %2 abgewiesen: alle %3 Plätze sind belegt.")
                  .arg(model)
                  .arg(h)
                  .arg(HandheldSessions::kSlots),
              h);
    s_.screens.ShowMessageScreen(
        h, QStringLiteral("Achtung"),
        QStringLiteral("Anmeldung abgewiesen: schon %1 Orderman angemeldet.").arg(HandheldSessions::kSlots));
}

void Gateway::reportOrdercard(qint32 h, bool present)
{
    logStatus(QStringLiteral("  Ordercard-Leser: ") + yesNo(present), h);
}

void Gateway::showInRow(const HandheldSession& session)
{
    // The count is read after the slot was assigned, so the first log-on shows "1 Orderman im
    // Netz".
    s_.rows.setStatusText(QStringLiteral("%1 Orderman im Netz").arg(sessions_.assignedSlots()));
    s_.rows.setNumberLabel(session.row, QString::number(session.handheld));
    // The pad text is cleared, so a repeated log-on empties a row that showed "1x Cola".
    s_.rows.setPadText(session.row, {});
}

void Gateway::sendWelcomeScreen(qint32 h, bool setOption)
{
    // The tests see this screen framed by BeginScreen(h, 16) and SendScreen(h).
    ScreenScope screen(s_.station, h);
    // Only a MAX passes true. A DON's welcome screen has no SetOption(1) and starts with
    // SetWindow.
    if (setOption)
        s_.station.SetOption(1);
    s_.station.SetWindow(0, 0, 160, 160);
    s_.station.ClearWindow();
    s_.station.SetFont(Font::Standard, FontStyle::Emphasised, 0);
    s_.station.AddText(QStringLiteral("** Korvex-Gateway **\r\r"));
    s_.station.SetFont(Font::Standard, FontStyle::Normal, 0);
    s_.station.AddText(QStringLiteral("Orderman-Gateway\rVersion " GW_VERSION "\r\r"));
    // The order work adds the menu card and the selection lists to this same screen before the
    // scope sends it.
    s_.work.SendLogonContent(h);
}

void Gateway::handleMaxLogon(qint32 h, const MaxDevice& device)
{
    HandheldSession* session =
        registerHandheld(h, {QStringLiteral("MAX"), device.bluetooth, device.cardReader, device.ordercardReader});
    // These lines are written before the refusal check, so a refused handheld is still reported
    // with its serial number and firmware.
    logStatus(QStringLiteral("Orderman MAX erkannt:"), h);
    logStatus(QStringLiteral("  Seriennummer   : %1").arg(h), h);
    logStatus(QStringLiteral("  Firmware       : %1").arg(device.firmware), h);
    if (!session) {
        refuse(h, QStringLiteral("MAX"));
        return;
    }
    // With bluetooth present, the second line says whether registerHandheld actually turned the
    // belt printer on for this row.
    if (device.bluetooth) {
        logStatus(QStringLiteral("  Bluetooth      : Ja (Belegdruck auf Gürteldrucker möglich)"), h);
        logStatus(session->link.beltPrinterInUse ? QStringLiteral("                   Gürteldrucker-Ansteuerung aktiviert")
                                            : QStringLiteral("                   Gürteldrucker-Ansteuerung deaktiviert"),
                  h);
    } else {
        logStatus(QStringLiteral("  Bluetooth      : Nein (Belegdruck auf Kassendrucker)"), h);
    }
    logStatus(QStringLiteral("  EC-Kartenleser : ") + yesNo(device.cardReader), h);
    reportOrdercard(h, device.ordercardReader);
    showInRow(*session);
    sendWelcomeScreen(h, true);
    // The main menu follows as a second screen, so a MAX receives exactly two screens at log-on.
    s_.screens.ShowMainMenu(*session, {});
    logStatus(QStringLiteral("Geräte bereit"), h);
}

void Gateway::handleDonLogon(qint32 h, bool hasOrdercard)
{
    HandheldSession* session = registerHandheld(h, {QStringLiteral("DON"), false, false, hasOrdercard});
    logStatus(QStringLiteral("Orderman DON erkannt:"), h);
    logStatus(QStringLiteral("  Seriennummer   : %1").arg(h), h);
    if (!session) {
        refuse(h, QStringLiteral("DON"));
        return;
    }
    reportOrdercard(h, hasOrdercard);
    showInRow(*session);
    sendWelcomeScreen(h, false);
    s_.screens.ShowMainMenu(*session, {});
    logStatus(QStringLiteral("Gerät bereit"), h);
}

void Gateway::handleLeoLogon(qint32 h, qint32 firmware, bool hasOrdercard)
{
    HandheldSession* session = registerHandheld(h, {QStringLiteral("LEO"), false, false, hasOrdercard});
    logStatus(QStringLiteral("Orderman LEO erkannt:"), h);
    logStatus(QStringLiteral("  Seriennummer   : %1").arg(h), h);
    logStatus(QStringLiteral("  Firmware       : %1").arg(firmware), h);
    if (!session) {
        refuse(h, QStringLiteral("LEO"));
        return;
    }
    reportOrdercard(h, hasOrdercard);
    showInRow(*session);
    // A LEO gets neither a welcome screen nor lists: the keypad screen is the only thing sent.
    s_.screens.ShowKeypadScreen(*session, {});  // a new session starts in the keypad main menu
    logStatus(QStringLiteral("Gerät bereit"), h);
}

// The session's waiter is the one its row shows: orders and receipts go to whom the handheld names.
void Gateway::followWaiterChoice(int row)
{
    // Rows above the number of assigned slots have no session. Choosing a waiter there changes
    // nothing.
    if (row < 1 || row > sessions_.assignedSlots())
        return;
    HandheldSession& session = sessions_.at(row);
    const QString waiter = s_.rows.waiterText(row);
    const double number = NumberValue(waiter);
    // An unchanged number writes no status line. Only a real change is reported.
    if (session.link.waiterNumber == number)
        return;
    session.link.waiterNumber = number;
    // "(keiner)" stands in the line when the row shows no waiter.
    logStatus(QStringLiteral("Kellner gewechselt: ") + (waiter.isEmpty() ? QStringLiteral("(keiner)") : waiter),
              session.handheld);
}
