#include "printing/kitchen_dispenser.h"

#include "platform/ansi_text.h"
#include "common/fixed_text.h"
#include "platform/clock.h"

#include <QFile>
#include <QTemporaryFile>

namespace {

// Files the dispenser has not taken yet block their names; this many are skipped at most.
constexpr int kNameAttempts = 1000;

}  // namespace

QString DispenserFiles::fileName(qint64 hundredths)
{
    return QStringLiteral("SCHANK%1.TXT").arg(hundredths);
}

QString DispenserFiles::line(qint32 till, qint32 quantity, const QString& dispenserCode)
{
    return ZeroPadLong(till, 2) + ZeroPadLong(quantity, 3) + dispenserCode;
}

DispenserFiles::Written DispenserFiles::write(qint32 till, qint32 quantity, const QString& dispenserCode)
{
    Written out;
    // Written under a private name and renamed when complete, so the dispenser never reads half
    // a file, and a rename never replaces a file that is already there.
    QTemporaryFile file(folder_ + QStringLiteral("SCHANK-XXXXXX.tmp"));
    const QByteArray bytes = ToAnsi(line(till, quantity, dispenserCode) + QStringLiteral("\r\n"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        out.error = file.errorString();
        return out;
    }
    file.close();

    const QDateTime now = clock_.now();
    qint64 number = now.time().msecsSinceStartOfDay() / 10;
    if (now.date() == lastDay_ && number <= lastNumber_)
        number = lastNumber_ + 1;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt, ++number) {
        const QString path = folder_ + fileName(number);
        if (QFile::exists(path))
            continue;
        if (!file.rename(path)) {
            if (QFile::exists(path))
                continue;  // taken between the look and the rename
            out.error = file.errorString();
            return out;
        }
        file.setAutoRemove(false);
        lastDay_ = now.date();
        lastNumber_ = number;
        out.ok = true;
        out.path = path;
        return out;
    }
    out.error = QStringLiteral("Kein freier Dateiname für die Schankanlage.");
    return out;
}
