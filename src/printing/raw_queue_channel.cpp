/*
 * Sends bytes to a CUPS queue as one raw-format job. open() creates the job and starts its single
 * document, write() streams request data into it, and close() finishes the document once. A
 * channel destroyed while still open finishes and cancels its job, and each failing step keeps
 * CUPS's last error text.
 */
#include "printing/raw_queue_channel.h"

#include <cups/cups.h>

namespace {

QString lastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

}  // namespace

ChannelOpening RawQueueChannel::open(const QString& queue, const QString& title)
{
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), 0, nullptr);
    // A job id of zero or less means no job was created, so a null channel comes back with the
    // error text.
    if (jobId <= 0)
        return {nullptr, lastCupsError()};
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), jobId, jobTitle.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        // The error is read before cancelling, since the cancel call can replace CUPS's last
        // error.
        const QString error = lastCupsError();
        cupsCancelJob(name.constData(), jobId);
        return {nullptr, error};
    }
    return {std::unique_ptr<PrinterChannel>(new RawQueueChannel(name, jobId)), {}};
}

RawQueueChannel::~RawQueueChannel()
{
    if (open_) {
        // An unfinished job would print half a receipt: withdraw it.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.constData());
        cupsCancelJob(queue_.constData(), jobId_);
    }
}

bool RawQueueChannel::write(const QByteArray& bytes)
{
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE)
        return true;
    error_ = lastCupsError();
    return false;
}

bool RawQueueChannel::close()
{
    if (!open_)
        return true;
    // Cleared before finishing, so the destructor never cancels a job whose finish failed.
    open_ = false;
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.constData()) == IPP_STATUS_OK)
        return true;
    error_ = lastCupsError();
    return false;
}

QueueLookup FindPrintQueue(const QString& name)
{
    const QByteArray wanted = name.toUtf8();
    // An empty name passes nullptr, which asks CUPS for the default destination.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : wanted.constData(), nullptr);
    QueueLookup lookup;
    if (!dest) {
        lookup.error = lastCupsError();
        return lookup;
    }
    lookup.found = true;
    lookup.name = QString::fromUtf8(dest->name);
    if (const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options))
        lookup.makeAndModel = QString::fromUtf8(model);
    // Freed only after its name and model were copied into QStrings.
    cupsFreeDests(1, dest);
    return lookup;
}
