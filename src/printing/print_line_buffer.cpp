/*
 * Collects one printout's lines up to kMaxLines and reports an overflow once per printout.
 * PrintBuffer hands the engine a PrintJob built from the lines and leaves the buffer as it was.
 */
#include "printing/print_line_buffer.h"

#include "platform/operator_port.h"

void PrintLineBuffer::ClearPrintBuffer()
{
    lines_.clear();
    // Resetting the flag lets the next printout report its own overflow.
    overflowReported_ = false;
}

void PrintLineBuffer::AddPrintLine(const QString& text)
{
    // Once 4001 lines are held, every further line is dropped.
    if (lines_.size() < kMaxLines) {
        lines_.append(text);
        return;
    }
    if (overflowReported_)
        return;
    overflowReported_ = true;
    operator_.message(QStringLiteral("Maximale Anzahl der Druckzeilen erreicht.\r\n\r\nWeitere Zeilen werden ignoriert."),
                      OperatorPort::Icon::Critical);
}

PrintResult PrintLineBuffer::PrintBuffer(PrintEngine& engine, const QString& target, bool cutPaper,
                                         bool slowMode) const
{
    // The job gets its own list of lines, so the buffer keeps them for a further target.
    return engine.MyPrint(PrintJob{target, lines_, cutPaper, slowMode});
}
