/*
 * Finds out whether a print target could take a printout without sending it anything. The target
 * is resolved first. Then, by its kind, the archive folder is checked, the matching channel is
 * opened and closed at once, or the OS queue is looked up. Every path returns empty when the
 * target is fit and a reason text otherwise.
 */
#include "printing/print_target_probe.h"

#include "printing/print_archive.h"
#include "printing/print_target.h"
#include "printing/printer_channel.h"

#include <QFileInfo>

namespace {

using Kind = PrintTarget::Kind;

// Opened and let go again: nothing reaches the printer.
QString openAndRelease(ChannelOpening opening)
{
    if (!opening.channel)
        return opening.error.isEmpty() ? QStringLiteral("nicht zu öffnen") : opening.error;
    (void)opening.channel->close();
    return {};
}

QString archiveFolderProblem(const QString& name, const QString& programFolder)
{
    const QFileInfo folder(QFileInfo(ArchiveFilePath(name, programFolder)).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Verzeichnis %1 fehlt").arg(folder.filePath());
    if (!folder.isWritable())
        return QStringLiteral("Verzeichnis %1 ist nicht beschreibbar").arg(folder.filePath());
    return {};
}

}  // namespace

QString ProbePrintTarget(const QString& target, const QString& programFolder, PrinterChannels& channels)
{
    const PrintTarget t = ResolvePrintTarget(target);
    switch (t.kind) {
    case Kind::Refused: return RefusedTargetMessage(target);
    case Kind::Archive: return archiveFolderProblem(t.name, programFolder);
    case Kind::SerialPort: return openAndRelease(channels.openSerial(t.number, SerialLine{}));
    case Kind::CustomerDisplay: return openAndRelease(channels.openCustomerDisplayPrinter());
    case Kind::ParallelPort: return openAndRelease(channels.openParallel(t.number));
    case Kind::Network: return openAndRelease(channels.openNetwork(t.name, t.number));
    case Kind::DefaultQueue:
    case Kind::NamedQueue: {
        // An empty name asks the channels for the default queue.
        const QueueLookup queue = channels.findQueue(t.kind == Kind::DefaultQueue ? QString() : t.name);
        if (queue.found)
            return {};
        return queue.error.isEmpty() ? QStringLiteral("Druckerwarteschlange nicht gefunden") : queue.error;
    }
    }
    return {};
}
