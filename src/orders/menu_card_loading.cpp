#include "orders/selection_lists.h"

#include "orders/menu_card_file.h"
#include "wire/menu_card.h"
#include "wire/station_control.h"

namespace {

void say(const StatusLine& log, const QString& text, qint32 handheld)
{
    if (log)
        log(text, handheld);
}

}  // namespace

void LoadMenuCard(StationControl& station, const QString& programFolder, qint32 handheld, const StatusLine& log)
{
    const QString path = programFolder + kMenuCardFileName;
    const MenuCardFileRead file = ReadMenuCardFile(path);
    if (file.status == MenuCardFileRead::Status::CannotOpen) {
        say(log, QStringLiteral("Menükartendatei ") + path + QStringLiteral(" kann nicht geöffnet werden."), handheld);
        return;
    }
    if (file.status == MenuCardFileRead::Status::TooShort) {
        // The block would be partly missing; a half card sends wrong scancodes, so none is sent.
        say(log,
            QStringLiteral("Menükartendatei %1 ist zu kurz (%2 Bytes, die Menükarte steht in Byte 201 bis 600).")
                .arg(path)
                .arg(file.fileSize),
            handheld);
        return;
    }
    // The block is the station's business; a block this gateway cannot read is still sent (the
    // station may know a newer format), and the operator learns why the keys may look wrong.
    const DecodedMenuCard decoded = DecodeMenuCard(file.block);
    if (!decoded.ok())
        say(log, QStringLiteral("Menükartendatei ") + path + QStringLiteral(": ") + decoded.error, handheld);

    station.SetFont(Font::Standard, FontStyle::Normal, 0);
    station.AddText(QStringLiteral("- Lade Menükarte..."));
    say(log, QStringLiteral("Initialisiere Menükarte"), handheld);
    station.SendMenuCard(file.block);
    say(log, QStringLiteral("Initialisiere KeyCodes"), handheld);
    station.SendKeyCodes(MenuCardKeyCodeTable());
    say(log, QStringLiteral("Menükarte geladen"), handheld);
    station.AddText(QStringLiteral("ok\r"));
}
