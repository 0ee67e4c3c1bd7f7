#pragma once
#include "gateway/handheld_rows.h"
#include "wire/station_control.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <array>
#include <optional>

// A handwritten note from a handheld as the main window shows it and the kitchen gets it: the
// points inside the note's drawing box, and the text.
struct HandheldNote {
    // The drawing box, the handheld row's picture box on the main window: 2000 x 2000 units, the
    // twips of the suite's windows, so 35.3 mm square in print.
    static constexpr int kBoxUnits = 2000;
    static constexpr double kBoxMillimetres = kBoxUnits / 1440.0 * 25.4;
    // One pixel of the note's bitmap covers this many units square.
    static constexpr int kUnitsPerPixel = 10;

    QList<QPoint> points;
    QString text;
};

// The note of a MessageReceived event. Points outside the box are left out: the box would not
// show them, and coordinates from the station are not trusted to be in range.
HandheldNote ReceivedNote(const Note& note);

// The drawing as a monochrome BMP file: black dots on white, kBoxUnits / kUnitsPerPixel pixels
// square, with the resolution that prints the box kBoxMillimetres wide.
QByteArray NoteBitmap(const HandheldNote& note);

// The notes on the main window: one picture box per handheld row (1..8), shown while the note is
// handled. The window draws from this model; headless nobody looks.
class HandheldNotes : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The row's note while it is shown, else null.
    const HandheldNote* shown(int row) const;
    void show(int row, HandheldNote note);
    void hide(int row);

signals:
    void noteChanged(int row);

private:
    std::array<std::optional<HandheldNote>, HandheldRows::kRows> notes_{};
};
